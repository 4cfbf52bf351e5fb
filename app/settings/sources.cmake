list(APPEND CORE_SOURCES
    ${SUBDIR}/appearance.cpp
    ${SUBDIR}/background_picture.cpp
    ${SUBDIR}/preferences_store.cpp
    ${SUBDIR}/settings_model.cpp
    ${SUBDIR}/themes.cpp
)
list(APPEND GUI_SOURCES
    ${SUBDIR}/background_choice.cpp
    ${SUBDIR}/settings_controller.cpp
    ${SUBDIR}/settings_dialog.cpp
    ${SUBDIR}/settings_widgets.cpp
    ${SUBDIR}/time_cycle_dialog.cpp
)
