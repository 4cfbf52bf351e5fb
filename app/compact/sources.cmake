list(APPEND CORE_SOURCES
    ${SUBDIR}/device_mode.cpp
)
list(APPEND GUI_SOURCES
    ${SUBDIR}/device_check.cpp
    ${SUBDIR}/round_screen.cpp
    ${SUBDIR}/watch_home.cpp
    ${SUBDIR}/watch_pager.cpp
)
