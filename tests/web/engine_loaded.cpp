// Linked into the web tests that drive the game view: the web engine is loaded as the application
// starts, so that a game page is built the moment the state asks for it, as in a program that
// warmed the engine before the click. The real program's late load has its own test
// (test_engine_on_demand).

#include "player/game_web_engine.h"

#include <QApplication>

namespace {
void loadEngine() {
    // The tests that only start the real program run without widgets of their own.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) loadGameWebEngine();
}
} // namespace
Q_COREAPP_STARTUP_FUNCTION(loadEngine)
