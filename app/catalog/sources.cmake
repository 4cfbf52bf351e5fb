list(APPEND CORE_SOURCES
    ${SUBDIR}/ui_state.cpp
)
list(APPEND GUI_SOURCES
)
