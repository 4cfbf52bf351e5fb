#pragma once

#include <QString>

// Folder that holds the running program: games/ and data/ lie beside it. Falls back to the current
// working directory when the program's path cannot be resolved. Tests point it elsewhere with
// setGameDirOverride().
QString getGameDir();
void setGameDirOverride(const QString& dir);

// Folder of the user's saved data (preferences store, backgrounds, web profiles):
// $XDG_DATA_HOME/Mosslight (default ~/.local/share/Mosslight); %APPDATA%\Mosslight on Windows.
QString saveDataDir();

// Folder of the module's assets: <program folder>/data/app_assets/assets.
QString assetsDir();
