# The player's own games: their files copied from a folder or unpacked from an archive into the
# save-data folder. Archives need libarchive; a build without it (no libarchive for the Windows
# cross build) refuses archives with a sentence of its own.
list(APPEND CORE_SOURCES
    ${SUBDIR}/game_files.cpp
    ${SUBDIR}/files_staging.cpp
)
if(MOSSLIGHT_HAVE_LIBARCHIVE)
    list(APPEND CORE_SOURCES ${SUBDIR}/archive_unpack.cpp)
    list(APPEND CORE_LINUX_SOURCES ${SUBDIR}/archive_locale_linux.cpp)
    list(APPEND CORE_WIN_SOURCES ${SUBDIR}/archive_locale_win.cpp)
else()
    list(APPEND CORE_SOURCES ${SUBDIR}/archive_unpack_none.cpp)
endif()
# The list of added games and what the home makes of them.
list(APPEND CORE_SOURCES
    ${SUBDIR}/added_games.cpp
)
# The dialogs that add, edit and remove them, and their operations on the controller.
list(APPEND GUI_SOURCES
    ${SUBDIR}/added_game_operations.cpp
    ${SUBDIR}/add_game_dialog.cpp
)
# The scheme that serves an added game's files, and its offline guard: in the game-view module.
list(APPEND WEB_SOURCES
    ${SUBDIR}/added_game_scheme.cpp
)
