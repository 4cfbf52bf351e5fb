#pragma once

// File name of the game-view module inside data/ on this platform (game_web_engine_linux.cpp,
// game_web_engine_win.cpp).
const char* gameWebEngineModuleFileName();
