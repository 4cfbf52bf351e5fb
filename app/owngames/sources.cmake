# The player's own games: their files copied from a folder or unpacked from an archive into the
# save-data folder. Archives need libarchive, which only the archive module links
# (data/libgamearchives.so, from archives/, loaded on first use): the core reaches it through
# archive_loader.cpp. A build without libarchive (no libarchive for the Windows cross build) refuses
# archives with a sentence of its own.
list(APPEND CORE_SOURCES
    ${SUBDIR}/game_files.cpp
    ${SUBDIR}/files_staging.cpp
)
if(MOSSLIGHT_HAVE_LIBARCHIVE)
    list(APPEND CORE_SOURCES ${SUBDIR}/archive_loader.cpp)
    # The module keeps its own copy of the staging code, so that it needs nothing of the program.
    list(APPEND GAME_ARCHIVES_SOURCES ${SUBDIR}/archives/archive_unpack.cpp ${SUBDIR}/files_staging.cpp)
    list(APPEND GAME_ARCHIVES_LINUX_SOURCES ${SUBDIR}/archives/archive_locale_linux.cpp)
    list(APPEND GAME_ARCHIVES_WIN_SOURCES ${SUBDIR}/archives/archive_locale_win.cpp)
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
