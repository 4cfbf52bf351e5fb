list(APPEND GUI_SOURCES
    ${SUBDIR}/click_sound.cpp
    ${SUBDIR}/launch.cpp
    ${SUBDIR}/game_screen.cpp
    ${SUBDIR}/game_web_profiles.cpp
    ${SUBDIR}/game_web_view.cpp
    ${SUBDIR}/game_page_operations.cpp
    ${SUBDIR}/script_eval.cpp
)
