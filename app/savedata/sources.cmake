list(APPEND CORE_SOURCES
    ${SUBDIR}/save_codec.cpp
    ${SUBDIR}/data_document.cpp
)
list(APPEND GUI_SOURCES
)
