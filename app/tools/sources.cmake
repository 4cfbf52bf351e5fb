# The game tools: the panel over a running game (notes, full screen, zoom, sound, screenshot,
# restart, on-screen keys), its floating button and the on-screen keys.
list(APPEND CORE_SOURCES
    ${SUBDIR}/game_controls.cpp
    ${SUBDIR}/key_names.cpp
    ${SUBDIR}/screenshot_file.cpp
    ${SUBDIR}/view_settings.cpp
)
list(APPEND GUI_SOURCES
    ${SUBDIR}/floating_tools_button.cpp
    ${SUBDIR}/game_tools_panel.cpp
    ${SUBDIR}/tools_operations.cpp
    ${SUBDIR}/touch_keys_overlay.cpp
)
