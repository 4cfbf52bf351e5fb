# Game controllers: the home, the dialogs and the games played with a pad (the SDL seam itself is in
# platform/).
list(APPEND CORE_SOURCES
    ${SUBDIR}/pad_mapping.cpp
)
list(APPEND GUI_SOURCES
    ${SUBDIR}/pad_input.cpp
    ${SUBDIR}/pad_mapping_dialog.cpp
    ${SUBDIR}/pad_overlays.cpp
)
