#pragma once

// The game controllers the player holds, as the launcher reads them. The real one reads SDL's
// game-controller API (platform/sdl_game_controllers.h); tests attach SDL's virtual joystick to it,
// so that they drive the same code path a real pad does.
//
// What a listener hears is already digital where the launcher needs it digital: the left stick
// arrives as the D-pad's four directions and each trigger as a button. The right stick arrives as a
// position (each axis -1 .. 1), for the on-screen pointer.

#include <QString>

#include <cstdint>
#include <vector>

enum class PadButton : std::uint8_t {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftShoulder,
    RightShoulder,
    LeftTrigger,
    RightTrigger,
    Up,
    Down,
    Left,
    Right,
};
inline constexpr int kPadButtonCount = int(PadButton::Right) + 1;

class PadListener {
public:
    virtual ~PadListener() = default;
    // A pad came or went; `pads()` tells which are there now. A pad that goes has released every
    // button it held before this.
    virtual void padsChanged() = 0;
    virtual void padButton(int pad, PadButton button, bool down) = 0;
    // The right stick of `pad` is now at (x, y); (0, 0) at rest, y grows downwards.
    virtual void padStick(int pad, double x, double y) = 0;
};

class GameControllers {
public:
    struct Pad {
        int id = 0; // stays the same while the pad is connected
        QString name;
        bool operator==(const Pad&) const = default;
    };
    virtual ~GameControllers() = default;
    virtual void setListener(PadListener* listener) = 0;
    // Reads the pads while on. Switching off releases every held button (the listener hears it) and
    // stops reading until it is switched on again.
    virtual void setReading(bool on) = 0;
    virtual bool isReading() const = 0;
    virtual std::vector<Pad> pads() const = 0;
};
