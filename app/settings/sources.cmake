list(APPEND CORE_SOURCES
    ${SUBDIR}/preferences_store.cpp
    ${SUBDIR}/settings_model.cpp
    ${SUBDIR}/themes.cpp
)
list(APPEND GUI_SOURCES
    ${SUBDIR}/settings_controller.cpp
)
