list(APPEND CORE_SOURCES
    ${SUBDIR}/save_codec.cpp
    ${SUBDIR}/data_document.cpp
)
list(APPEND CORE_LINUX_SOURCES ${SUBDIR}/file_association_linux.cpp)
list(APPEND CORE_WIN_SOURCES ${SUBDIR}/file_association_win.cpp)
list(APPEND GUI_SOURCES
    ${SUBDIR}/question.cpp
    ${SUBDIR}/data_bundle.cpp
    ${SUBDIR}/data_manager.cpp
    ${SUBDIR}/data_manager_dialog.cpp
    ${SUBDIR}/mox_import.cpp
)
