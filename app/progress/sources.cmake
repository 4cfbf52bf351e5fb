# Progress history: earlier versions of each game's saved web storage, and putting one back.
list(APPEND CORE_SOURCES
    ${SUBDIR}/version_history.cpp
)
list(APPEND GUI_SOURCES
    ${SUBDIR}/progress_versions.cpp
    ${SUBDIR}/versions_section.cpp
)
