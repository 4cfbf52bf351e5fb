list(APPEND CORE_SOURCES
    ${SUBDIR}/app_paths.cpp
    ${SUBDIR}/launch_args.cpp
    ${SUBDIR}/app_locale.cpp
)
list(APPEND CORE_LINUX_SOURCES ${SUBDIR}/stack_trace_linux.cpp)
list(APPEND CORE_WIN_SOURCES ${SUBDIR}/stack_trace_win.cpp)
list(APPEND LINUX_SOURCES ${SUBDIR}/single_instance_linux.cpp)
list(APPEND WIN_SOURCES ${SUBDIR}/single_instance_win.cpp)
list(APPEND GUI_SOURCES
    ${SUBDIR}/home_controller.cpp
    ${SUBDIR}/qt_translations.cpp
    ${SUBDIR}/main_window.cpp
    ${SUBDIR}/app_entry.cpp
    ${SUBDIR}/install_check.cpp
    ${SUBDIR}/crash_handler.cpp
    ${SUBDIR}/app_style.cpp
    ${SUBDIR}/store_failure.cpp
    ${SUBDIR}/single_instance.cpp
)
