list(APPEND GUI_SOURCES
    ${SUBDIR}/fps_monitor.cpp
    ${SUBDIR}/key_listener.cpp
    ${SUBDIR}/title_bar.cpp
    ${SUBDIR}/tray.cpp
    ${SUBDIR}/web_runtime_check.cpp
    ${SUBDIR}/window_actions.cpp
)
