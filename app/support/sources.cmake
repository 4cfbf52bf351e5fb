list(APPEND GUI_SOURCES
    ${SUBDIR}/detached_task.cpp
)
