#pragma once

// A game controller for tests: SDL's virtual joystick, attached as a standard game controller, so
// that what it does reaches the launcher through SDL's real game-controller path. Needs a running
// SdlGameControllers (SDL started). Its presses arrive at the next poll.

#include "platform/game_controllers.h"

class VirtualPad {
public:
    explicit VirtualPad(const char* name = "Virtual Pad");
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool isAttached() const { return m_joystick != nullptr; }
    // Presses or releases a button; the triggers are pulled all the way or let go.
    void set(PadButton button, bool down);
    // Sticks: -1 .. 1 on each axis.
    void leftStick(double x, double y);
    void rightStick(double x, double y);
    // Takes the pad away, as pulling its cable does.
    void unplug();

private:
    void* m_joystick = nullptr; // SDL_Joystick*
    int m_instance = -1;
};
