list(APPEND CORE_SOURCES
    ${SUBDIR}/appearance.cpp
    ${SUBDIR}/background_picture.cpp
    ${SUBDIR}/preferences_store.cpp
    ${SUBDIR}/settings_model.cpp
    ${SUBDIR}/themes.cpp
)
list(APPEND GUI_SOURCES
    ${SUBDIR}/background_choice.cpp
    ${SUBDIR}/settings_card_style.cpp
    ${SUBDIR}/settings_compact_frame.cpp
    ${SUBDIR}/settings_controller.cpp
    ${SUBDIR}/settings_dialog.cpp
    ${SUBDIR}/settings_layout.cpp
    ${SUBDIR}/settings_other_rows.cpp
    ${SUBDIR}/settings_preferences.cpp
    ${SUBDIR}/settings_theme_picture.cpp
    ${SUBDIR}/settings_widgets.cpp
    ${SUBDIR}/time_cycle_dialog.cpp
)
