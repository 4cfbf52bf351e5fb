list(APPEND GUI_SOURCES
    ${SUBDIR}/icons.cpp
    ${SUBDIR}/title_bar.cpp
    ${SUBDIR}/tray.cpp
    ${SUBDIR}/window_actions.cpp
)
