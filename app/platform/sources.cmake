list(APPEND CORE_LINUX_SOURCES ${SUBDIR}/user_data_base_linux.cpp)
list(APPEND CORE_WIN_SOURCES ${SUBDIR}/user_data_base_win.cpp)
list(APPEND GUI_SOURCES
    ${SUBDIR}/qt_window_manager.cpp
    ${SUBDIR}/qt_file_chooser.cpp
    ${SUBDIR}/qt_tray_service.cpp
    ${SUBDIR}/qt_url_opener.cpp
)
list(APPEND GUI_SOURCES ${SUBDIR}/late_game_controllers.cpp)
# SDL's game controllers: a module of their own, loaded after the first frame.
list(APPEND PADS_SOURCES ${SUBDIR}/sdl_game_controllers.cpp)
