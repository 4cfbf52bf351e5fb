# The player's own games: their files copied from a folder or unpacked from an archive into the
# save-data folder. Archives need libarchive; a build without it (no libarchive for the Windows
# cross build) refuses archives with a sentence of its own.
list(APPEND CORE_SOURCES
    ${SUBDIR}/game_files.cpp
    ${SUBDIR}/files_staging.cpp
    ${SUBDIR}/archive_unpack_none.cpp
)
