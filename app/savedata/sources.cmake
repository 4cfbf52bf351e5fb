list(APPEND CORE_SOURCES
    ${SUBDIR}/save_codec.cpp
)
list(APPEND GUI_SOURCES
)
