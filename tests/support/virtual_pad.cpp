/*
 * Attaches a virtual joystick to SDL and turns button, trigger and stick requests into the raw
 * state SDL reports for it. The constructor keeps the opened handle and the instance id; the
 * setters write through the handle, and unplug() uses the id to find the device again. A null
 * handle means that no pad is attached, either because attaching failed or because the pad was
 * unplugged, and the setters and unplug() then return without touching SDL.
 */
#include "support/virtual_pad.h"

#include <QTest>

#include <SDL.h>

#include <algorithm>

namespace {
// Clamping comes before scaling, so a value outside -1..1 cannot overflow Sint16: 0.5 gives 16383
// and 2.0 gives 32767. The lowest result is -32767, so both directions reach equally far.
Sint16 axisValue(double v) {
    return Sint16(std::clamp(v, -1.0, 1.0) * 32767.0);
}

int sdlButton(PadButton button) {
    switch (button) {
    case PadButton::A:
        return SDL_CONTROLLER_BUTTON_A;
    case PadButton::B:
        return SDL_CONTROLLER_BUTTON_B;
    case PadButton::X:
        return SDL_CONTROLLER_BUTTON_X;
    case PadButton::Y:
        return SDL_CONTROLLER_BUTTON_Y;
    case PadButton::Back:
        return SDL_CONTROLLER_BUTTON_BACK;
    case PadButton::Guide:
        return SDL_CONTROLLER_BUTTON_GUIDE;
    case PadButton::Start:
        return SDL_CONTROLLER_BUTTON_START;
    case PadButton::LeftShoulder:
        return SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
    case PadButton::RightShoulder:
        return SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
    case PadButton::Up:
        return SDL_CONTROLLER_BUTTON_DPAD_UP;
    case PadButton::Down:
        return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
    case PadButton::Left:
        return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    case PadButton::Right:
        return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    default:
        // The triggers are axes in SDL and have no button number; set() deals with them before it
        // calls this.
        return -1;
    }
}
} // namespace

VirtualPad::VirtualPad(const char* name) {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = name;
    // This is a device index, which shifts as devices come and go; the instance id taken below
    // stays with the device.
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) {
        // qFail() records the failure but does not leave the constructor, hence the return;
        // isAttached() is then false.
        QTest::qFail(qPrintable(QStringLiteral("no virtual pad: ") + QString::fromUtf8(SDL_GetError())),
                     __FILE__, __LINE__);
        return;
    }
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    if (!joystick) {
        QTest::qFail("the virtual pad does not open", __FILE__, __LINE__);
        return;
    }
    m_joystick = joystick;
    m_instance = SDL_JoystickInstanceID(joystick);
}

VirtualPad::~VirtualPad() {
    unplug();
}

void VirtualPad::set(PadButton button, bool down) {
    auto* joystick = static_cast<SDL_Joystick*>(m_joystick);
    if (!joystick) return;
    if (button == PadButton::LeftTrigger || button == PadButton::RightTrigger) {
        const int axis = button == PadButton::LeftTrigger ? SDL_CONTROLLER_AXIS_TRIGGERLEFT
                                                          : SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
        // A virtual trigger's axis runs the whole range: its rest is the lowest value.
        SDL_JoystickSetVirtualAxis(joystick, axis, down ? SDL_JOYSTICK_AXIS_MAX : SDL_JOYSTICK_AXIS_MIN);
        return;
    }
    SDL_JoystickSetVirtualButton(joystick, sdlButton(button), down ? SDL_PRESSED : SDL_RELEASED);
}

void VirtualPad::leftStick(double x, double y) {
    auto* joystick = static_cast<SDL_Joystick*>(m_joystick);
    if (!joystick) return;
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, axisValue(x));
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, axisValue(y));
}

void VirtualPad::rightStick(double x, double y) {
    auto* joystick = static_cast<SDL_Joystick*>(m_joystick);
    if (!joystick) return;
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_RIGHTX, axisValue(x));
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_RIGHTY, axisValue(y));
}

void VirtualPad::unplug() {
    auto* joystick = static_cast<SDL_Joystick*>(m_joystick);
    if (!joystick) return;
    // Cleared first, so that a second call, such as the destructor's after an explicit unplug(),
    // does not close the handle twice.
    m_joystick = nullptr;
    // Detaching takes a device index, so the current one is looked up by instance id. The loop
    // stops at the match, as the removal shifts the indices.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == m_instance) {
            SDL_JoystickDetachVirtual(i);
            break;
        }
    SDL_JoystickClose(joystick);
}
