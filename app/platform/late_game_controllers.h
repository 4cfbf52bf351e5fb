#pragma once

// The game controllers as the launcher holds them from its start: SDL (platform/sdl_game_
// controllers.h) lives in the module data/libgamepads.so, since SDL brings the sound server's client
// and its codecs, which the first frame does not need. This stands in for it: it remembers the
// listener and whether to read, and hands both to the real pads once allowLoading() has been called
// (after the first frame) and the module is loaded. Before that, or without the module, it has no
// pads.

#include "platform/game_controllers.h"

#include <memory>

class LateGameControllers : public GameControllers {
public:
    LateGameControllers();
    ~LateGameControllers() override;

    // Loads the module now (once); the pads are read from here on when reading is on.
    void allowLoading();
    bool isLoaded() const { return m_real != nullptr; }

    void setListener(PadListener* listener) override;
    void setReading(bool on) override;
    bool isReading() const override { return m_reading; }
    std::vector<Pad> pads() const override;

private:
    std::unique_ptr<GameControllers> m_real;
    PadListener* m_listener = nullptr;
    bool m_reading = false;
    bool m_tried = false;
};
