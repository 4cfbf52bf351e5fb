list(APPEND CORE_SOURCES
    ${SUBDIR}/navigation_rule.cpp
    ${SUBDIR}/page_drawing.cpp
)
list(APPEND GUI_SOURCES
    ${SUBDIR}/click_player.cpp
    ${SUBDIR}/click_sound.cpp
    ${SUBDIR}/launch.cpp
    ${SUBDIR}/external_request_dialog.cpp
    ${SUBDIR}/game_page_operations.cpp
    ${SUBDIR}/game_storage.cpp
    ${SUBDIR}/game_screen.cpp
    ${SUBDIR}/game_view.h
    ${SUBDIR}/game_web_engine.cpp
    ${SUBDIR}/loading_cover.cpp
    ${SUBDIR}/page_scripts.cpp
    ${SUBDIR}/play_time.cpp
    ${SUBDIR}/restore_marks.cpp
    ${SUBDIR}/script_eval.cpp
)
list(APPEND LINUX_SOURCES ${SUBDIR}/game_web_engine_linux.cpp)
list(APPEND WIN_SOURCES ${SUBDIR}/game_web_engine_win.cpp)
# The game-view module: everything that links Qt WebEngine, loaded when a game first needs it.
list(APPEND WEB_SOURCES
    ${SUBDIR}/web/game_web_engine_module.cpp
    ${SUBDIR}/web/game_web_profiles.cpp
    ${SUBDIR}/web/game_web_view.cpp
    ${SUBDIR}/web/web_runtime_probe.cpp
)
list(APPEND CORE_SOURCES
    ${SUBDIR}/play_prompts.cpp
)
# The click-sound module: Qt Multimedia, loaded after the first frame.
list(APPEND CLICK_SOUND_SOURCES ${SUBDIR}/sound/click_sound_module.cpp)
