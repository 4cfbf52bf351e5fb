list(APPEND CORE_SOURCES
    ${SUBDIR}/navigation_rule.cpp
)
list(APPEND GUI_SOURCES
    ${SUBDIR}/click_sound.cpp
    ${SUBDIR}/launch.cpp
    ${SUBDIR}/external_request_dialog.cpp
    ${SUBDIR}/game_page_operations.cpp
    ${SUBDIR}/game_storage.cpp
    ${SUBDIR}/game_screen.cpp
    ${SUBDIR}/game_web_profiles.cpp
    ${SUBDIR}/game_web_view.cpp
    ${SUBDIR}/page_scripts.cpp
    ${SUBDIR}/play_time.cpp
    ${SUBDIR}/script_eval.cpp
)
list(APPEND CORE_SOURCES
    ${SUBDIR}/play_prompts.cpp
)
