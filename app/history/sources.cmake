# Play history: the sessions played, the active time of each, and what the statistics and a game's
# page read from them.
list(APPEND CORE_SOURCES
    ${SUBDIR}/active_time_meter.cpp
    ${SUBDIR}/play_history.cpp
    ${SUBDIR}/history_text.cpp
)
list(APPEND GUI_SOURCES
    ${SUBDIR}/history_operations.cpp
)
list(APPEND GUI_SOURCES
    ${SUBDIR}/history_charts.cpp
    ${SUBDIR}/game_page_dialog.cpp
    ${SUBDIR}/statistics_dialog.cpp
)
