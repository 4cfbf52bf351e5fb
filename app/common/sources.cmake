# Small helpers every subsystem uses.

# The table of outside addresses, each overridable when configuring. The manifest address is empty
# unless a distributor sets it: a build that names no manifest checks for no updates.
set(MOSSLIGHT_UPDATE_MANIFEST_URL ""
    CACHE STRING "Address of the published version manifest (empty: no update checks)")
set(MOSSLIGHT_WEBSITE_URL "https://mosslight.example.org/" CACHE STRING "Official website")
set(MOSSLIGHT_SPONSOR_URL "https://mosslight.example.org/sponsor" CACHE STRING "Sponsorship page")
set(MOSSLIGHT_CHAT_GROUP_URL "https://mosslight.example.org/community"
    CACHE STRING "Invitation to the players' chat group")
set(MOSSLIGHT_FEEDBACK_FORM_URL "https://mosslight.example.org/feedback"
    CACHE STRING "Feedback questionnaire")
set(MOSSLIGHT_SUPPORT_MAIL "support@mosslight.example.org" CACHE STRING "Support mail address")
set(MOSSLIGHT_WEB_RUNTIME_URL "https://doc.qt.io/qt-6/qtwebengine-platform-notes.html"
    CACHE STRING "Page that lists what the embedded web engine needs")
configure_file(${SUBDIR}/outside_addresses.h.in
    ${CMAKE_BINARY_DIR}/generated/common/outside_addresses.h @ONLY)
# The loader of the late modules is in the core: the core's own archive unpacking loads one.
list(APPEND CORE_SOURCES
    ${SUBDIR}/json_object.cpp
    ${SUBDIR}/late_module.cpp
)
list(APPEND GUI_SOURCES
    ${SUBDIR}/alert_dialog.cpp
    ${SUBDIR}/detached_task.cpp
    ${SUBDIR}/dialog_widgets.cpp
    ${SUBDIR}/icons.cpp
)
list(APPEND CORE_LINUX_SOURCES ${SUBDIR}/late_module_linux.cpp)
list(APPEND CORE_WIN_SOURCES ${SUBDIR}/late_module_win.cpp)
