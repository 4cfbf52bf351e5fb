#pragma once

#include <QString>

struct Game;

// How the running platform spells file paths. Windows paths use "\" and drive letters; the same
// folders elsewhere use "/".
enum class PathStyle { Windows, Posix };

PathStyle nativePathStyle();

// The page file of a local game: <gameDir><sep>games<sep><url with the separator>. The url's
// leading "games/" is part of the catalog entry, so the folder name appears twice.
QString localGamePagePath(const QString& gameDir, const QString& url, PathStyle style);
// A local path as a file URI: "file:///C:/Apps/M/..." on Windows, "file:///opt/m/..." elsewhere,
// each segment percent-encoded.
QString fileUriFromPath(const QString& path, PathStyle style);
// The icon file of a game: "" when it has no icon; otherwise <gameDir><sep><icon>, the icon's own
// forward slashes kept as they are (Windows accepts them).
QString gameIconPathFor(const Game& game, const QString& gameDir, PathStyle style);

// The address loaded for a game: its url unchanged when online, the page's file URI when local.
QString gameAddress(const Game& game, const QString& gameDir, PathStyle style);
