/*
 * Supplies the Linux file name that gameWebEngineModulePath puts after data/.
 */
#include "player/game_web_engine_file.h"

const char* gameWebEngineModuleFileName() {
    return "libgameview.so";
}
