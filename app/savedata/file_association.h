#pragma once

#include <string>

// Registers the save-file type (.mox) for the current user, so that opening a save file starts the
// program at `programPath` with the file's path as its argument. Run at every start: it rewrites the
// same entries, so a moved program repairs its association by starting once.
//   Windows: four values under HKEY_CURRENT_USER\Software\Classes, written through the registry API.
//   Linux:   a shared-mime-info package for *.mox and a mosslight.desktop entry under $XDG_DATA_HOME
//            (default ~/.local/share), made the default application of the type; the MIME and desktop
//            databases are refreshed when their tools are installed.
// Paths are UTF-8. The folders are read from the environment when the registration is prepared, so
// that it can run on a worker thread.
struct SaveFileTypeRegistration {
    std::string programPath;
    std::string iconPath;
    std::string dataHome;   // $XDG_DATA_HOME or ~/.local/share (unused on Windows)
    std::string configHome; // $XDG_CONFIG_HOME or ~/.config (unused on Windows)
};
SaveFileTypeRegistration prepareSaveFileTypeRegistration(const std::string& programPath,
                                                         const std::string& iconPath);

// Writes the entries. Returns an empty text on success, the reason otherwise.
std::string registerSaveFileType(const SaveFileTypeRegistration& registration);

// The MIME type of save files on freedesktop systems.
inline constexpr char kSaveFileMimeType[] = "application/x-mosslight-save";
