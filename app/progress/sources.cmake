# Progress history: earlier versions of each game's saved web storage, and putting one back.
list(APPEND GUI_SOURCES
    ${SUBDIR}/progress_versions.cpp
)
