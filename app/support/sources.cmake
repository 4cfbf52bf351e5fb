list(APPEND CORE_SOURCES
    ${SUBDIR}/update_manifest.cpp
)
list(APPEND CORE_LINUX_SOURCES ${SUBDIR}/manifest_platform_linux.cpp)
list(APPEND CORE_WIN_SOURCES ${SUBDIR}/manifest_platform_win.cpp)
list(APPEND GUI_SOURCES
    ${SUBDIR}/manifest_fetcher.cpp
    ${SUBDIR}/update_check.cpp
    ${SUBDIR}/update_dialog.cpp
    ${SUBDIR}/about_dialog.cpp
    ${SUBDIR}/feedback_dialog.cpp
)
# The network module: the HTTP client of the update check, loaded by its first request.
list(APPEND MANIFEST_FETCH_SOURCES ${SUBDIR}/net/manifest_fetch.cpp)
