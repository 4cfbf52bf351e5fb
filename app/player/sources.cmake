list(APPEND GUI_SOURCES
    ${SUBDIR}/launch.cpp
    ${SUBDIR}/game_page.cpp
)
