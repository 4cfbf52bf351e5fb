list(APPEND GUI_SOURCES
    ${SUBDIR}/launch.cpp
)
