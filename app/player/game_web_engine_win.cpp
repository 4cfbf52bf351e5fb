/*
 * Supplies the Windows file name that gameWebEngineModulePath puts after data/.
 */
#include "player/game_web_engine.h"

const char* gameWebEngineModuleFileName() {
    return "gameview.dll";
}
