list(APPEND CORE_SOURCES
    ${SUBDIR}/sync_folder.cpp
)
list(APPEND GUI_SOURCES
    ${SUBDIR}/sync_operations.cpp
    ${SUBDIR}/sync_settings_row.cpp
)
