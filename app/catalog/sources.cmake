list(APPEND CORE_SOURCES
    ${SUBDIR}/ui_state.cpp
)
list(APPEND GUI_SOURCES
    ${SUBDIR}/browse_icons.cpp
    ${SUBDIR}/browse_lists.cpp
    ${SUBDIR}/category_dialog.cpp
    ${SUBDIR}/ui_state_ops.cpp
)
