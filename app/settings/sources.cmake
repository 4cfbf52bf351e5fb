list(APPEND CORE_SOURCES
    ${SUBDIR}/preferences_store.cpp
)
list(APPEND GUI_SOURCES
)
