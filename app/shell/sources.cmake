list(APPEND CORE_SOURCES
    ${SUBDIR}/app_paths.cpp
    ${SUBDIR}/launch_args.cpp
    ${SUBDIR}/app_locale.cpp
)
list(APPEND GUI_SOURCES
    ${SUBDIR}/home_controller.cpp
    ${SUBDIR}/main_window.cpp
    ${SUBDIR}/app_entry.cpp
)
