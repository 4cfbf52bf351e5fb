# The library's own order and the games the player hid from the grid.
list(APPEND CORE_SOURCES
    ${SUBDIR}/library_order.cpp
)
list(APPEND GUI_SOURCES
    ${SUBDIR}/library_operations.cpp
)
