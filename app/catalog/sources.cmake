list(APPEND CORE_SOURCES
    ${SUBDIR}/game_catalog.cpp
    ${SUBDIR}/game_paths.cpp
    ${SUBDIR}/card_color.cpp
    ${SUBDIR}/readable_ink.cpp
    ${SUBDIR}/frosted_blur.cpp
    ${SUBDIR}/ui_state.cpp
)
list(APPEND CORE_LINUX_SOURCES ${SUBDIR}/path_style_linux.cpp)
list(APPEND CORE_WIN_SOURCES ${SUBDIR}/path_style_win.cpp)
list(APPEND GUI_SOURCES
    ${SUBDIR}/home_filter.cpp
    ${SUBDIR}/game_picture.cpp
    ${SUBDIR}/game_grid.cpp
    ${SUBDIR}/home_page.cpp
    ${SUBDIR}/category_chip.cpp
    ${SUBDIR}/browse_boxes.cpp
    ${SUBDIR}/browse_dialogs.cpp
    ${SUBDIR}/browse_lists.cpp
    ${SUBDIR}/category_dialog.cpp
    ${SUBDIR}/ui_state_ops.cpp
)
