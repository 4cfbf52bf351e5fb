list(APPEND GUI_SOURCES
    ${SUBDIR}/click_sound.cpp
)
