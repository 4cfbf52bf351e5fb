/*
 * Turns SDL's controller events into button and stick reports for one listener. The timer calls
 * poll(), which empties SDL's queue: device events open or close pads in m_pads, and button and
 * axis events go to the pad with the matching instance id. The d-pad and the left stick are merged
 * into four direction buttons, and the triggers become buttons too. setButton() compares with what
 * the listener was last told, so only changes are passed on. setReading() starts and stops the
 * whole flow, and going off releases whatever was held.
 */
#include "platform/sdl_game_controllers.h"

#include <QDebug>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {
// The left stick counts as a direction beyond half its travel and stops counting below a third:
// the gap keeps a stick held near the edge from pressing and releasing over and over.
constexpr int kPressAt = 16384;
constexpr int kReleaseBelow = 11000;
// The right stick is told in steps of 1/256 of its travel.
constexpr double kStickStep = 1.0 / 256.0;

// The order is shared: dpadDirection(), the dpad and stickDirection arrays and the index
// arithmetic in onAxis() all count up 0, down 1, left 2, right 3.
constexpr PadButton kDirections[4] = {PadButton::Up, PadButton::Down, PadButton::Left, PadButton::Right};

// Covers the buttons that have a single source. Those without a case give nullopt and poll()
// ignores them; the triggers are missing here because SDL reports them as axes.
std::optional<PadButton> buttonFor(int sdlButton) {
    switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A:
        return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
        return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
        return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
        return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
        return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE:
        return PadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START:
        return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return PadButton::RightShoulder;
    default:
        return std::nullopt;
    }
}

// Gives an index into kDirections, or -1 for a button outside the d-pad, which poll() then tries
// with buttonFor().
int dpadDirection(int sdlButton) {
    switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return 0;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return 1;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return 2;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return 3;
    default:
        return -1;
    }
}

// One held state for a value with a press and a release threshold.
bool beyond(bool was, int magnitude) {
    // A magnitude of 12000 does not press a released direction, but keeps one held that has
    // already reached 16384; 10999 releases it.
    return was ? magnitude >= kReleaseBelow : magnitude >= kPressAt;
}
} // namespace

SdlGameControllers::SdlGameControllers(QObject* parent) : QObject(parent) {
    // The launcher's window is Qt's, not SDL's: SDL is to report pads whatever window has the
    // focus (the launcher stops reading by itself when its window is not active), and never to
    // start a video driver of its own.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    // Otherwise SDL would catch SIGINT and SIGTERM and turn them into quit events, which poll()
    // drops.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The hints come before this call because SDL consults them while it starts.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        qWarning().noquote() << "[Controllers] SDL could not start its game controllers:" << SDL_GetError();
        return;
    }
    m_available = true;
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &SdlGameControllers::poll);
    // Reading is still off, so the timer stays stopped until setReading(true).
    retime();
}

SdlGameControllers::~SdlGameControllers() {
    if (!m_available) return;
    // The pads are closed while the subsystem still runs; the listener is not told of any releases
    // here.
    for (auto& [id, pad] : m_pads)
        SDL_GameControllerClose(static_cast<SDL_GameController*>(pad.controller));
    m_pads.clear();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlGameControllers::setReading(bool on) {
    if (m_reading == on) return;
    // Changed before the releases go out, so a listener that asks isReading() during one gets the
    // new state.
    m_reading = on;
    if (!on)
        for (auto& [id, pad] : m_pads)
            releaseAll(pad, id);
    retime();
    if (!on || !m_available) return;
    // Presses made while nobody read (another window was active, the window hidden) are not played
    // back now: only the pads that came or went meanwhile are taken.
    SDL_PumpEvents();
    // Pumping first brings waiting system events into the queue, where they can be dropped;
    // otherwise poll() would fetch and report them. Both ranges end at the button-up type, just
    // before the device events, so those survive for poll().
    SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_JOYBUTTONUP);
    SDL_FlushEvents(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERBUTTONUP);
    poll();
}

void SdlGameControllers::retime() {
    if (!m_available || !m_reading) {
        m_timer.stop();
        return;
    }
    const int interval = m_pads.empty() ? kHotPlugIntervalMs : kPadIntervalMs;
    // Starting a running timer begins its interval anew, so it is left alone unless the interval
    // really changes.
    if (!m_timer.isActive() || m_timer.interval() != interval) m_timer.start(interval);
}

std::vector<GameControllers::Pad> SdlGameControllers::pads() const {
    std::vector<Pad> list;
    for (const auto& [id, pad] : m_pads)
        list.push_back({id, pad.name});
    return list;
}

void SdlGameControllers::poll() {
    if (!m_available || !m_reading) return;
    SDL_Event event;
    bool changed = false;
    // Empties the queue in one round, so a burst of events does not lag behind over several timer
    // ticks.
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device SDL gives a device index, valid only for opening it; the
            // removal, button and axis events carry the instance id that keys m_pads.
            addPad(event.cdevice.which);
            changed = true;
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            removePad(event.cdevice.which);
            changed = true;
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const auto found = m_pads.find(event.cbutton.which);
            // Events may still name a pad that failed to open or has already been removed.
            if (found == m_pads.end()) break;
            const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            if (const int direction = dpadDirection(event.cbutton.button); direction >= 0) {
                found->second.dpad[direction] = down;
                updateDirection(found->second, found->first, direction);
            } else if (const auto button = buttonFor(event.cbutton.button)) {
                setButton(found->second, found->first, *button, down);
            }
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const auto found = m_pads.find(event.caxis.which);
            if (found != m_pads.end())
                onAxis(found->second, found->first, event.caxis.axis, event.caxis.value);
            break;
        }
        default:
            break;
        }
    }
    // Told once per round, after the queue is empty, so pads() is settled when the listener asks.
    // The flag is also set when a pad failed to open or was already known, so the list may be
    // unchanged.
    if (changed) {
        retime();
        if (m_listener) m_listener->padsChanged();
    }
}

void SdlGameControllers::addPad(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        qWarning().noquote() << "[Controllers] A pad could not be opened:" << SDL_GetError();
        return;
    }
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (m_pads.count(id)) {
        // Already open (SDL reports the pads present at start once more): drop the extra reference.
        SDL_GameControllerClose(controller);
        return;
    }
    Open pad;
    pad.controller = controller;
    const char* name = SDL_GameControllerName(controller);
    // SDL returns null when it has no name for the pad.
    pad.name = name ? QString::fromUtf8(name) : QStringLiteral("?");
    qDebug().noquote() << "[Controllers] Connected:" << pad.name;
    m_pads.emplace(id, std::move(pad));
}

void SdlGameControllers::removePad(int instanceId) {
    const auto found = m_pads.find(instanceId);
    if (found == m_pads.end()) return;
    // The releases go out while the pad is still in the map; after the erase its held state would
    // be gone and its buttons would stay down for the listener.
    releaseAll(found->second, instanceId);
    qDebug().noquote() << "[Controllers] Disconnected:" << found->second.name;
    SDL_GameControllerClose(static_cast<SDL_GameController*>(found->second.controller));
    m_pads.erase(found);
}

// Brings a pad back to rest, telling the listener only about buttons it believes are down and a
// stick it believes is off centre. Used when reading stops and when a pad is removed.
void SdlGameControllers::releaseAll(Open& pad, int id) {
    for (int b = 0; b < kPadButtonCount; ++b)
        if (pad.held[b]) {
            pad.held[b] = false;
            if (m_listener) m_listener->padButton(id, PadButton(b), false);
        }
    pad.raw = {};
    // The sources are cleared along with the held state: a stick direction left true would return
    // as a press at the next d-pad event.
    pad.dpad = {};
    pad.stickDirection = {};
    pad.triggerDown = {};
    if (pad.stickX != 0.0 || pad.stickY != 0.0) {
        pad.stickX = pad.stickY = 0.0;
        if (m_listener) m_listener->padStick(id, 0.0, 0.0);
    }
}

void SdlGameControllers::setButton(Open& pad, int id, PadButton button, bool down) {
    const int b = int(button);
    if (pad.held[b] == down) return;
    pad.held[b] = down;
    if (m_listener) m_listener->padButton(id, button, down);
}

void SdlGameControllers::updateDirection(Open& pad, int id, int direction) {
    // A direction is down while either source holds it: with d-pad up and stick up both held,
    // letting go of the d-pad alone reports nothing.
    setButton(pad, id, kDirections[direction], pad.dpad[direction] || pad.stickDirection[direction]);
}

void SdlGameControllers::onAxis(Open& pad, int id, int axis, int value) {
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
    case SDL_CONTROLLER_AXIS_LEFTY: {
        const int negative = axis == SDL_CONTROLLER_AXIS_LEFTX ? 2 : 0; // left or up
        const int positive = negative + 1;                              // right or down
        // Both halves are worked out from each value. A jump from 20000 to -20000 on the X axis
        // gives magnitudes 20000 for left and 0 for right, so left is pressed and right released
        // by the same event.
        pad.stickDirection[negative] = beyond(pad.stickDirection[negative], value < 0 ? -value : 0);
        pad.stickDirection[positive] = beyond(pad.stickDirection[positive], value > 0 ? value : 0);
        updateDirection(pad, id, negative);
        updateDirection(pad, id, positive);
        break;
    }
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: {
        const int t = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? 0 : 1;
        // A trigger runs from 0 at rest to 32767, so it needs no split by sign and shares the
        // stick's thresholds.
        pad.triggerDown[t] = beyond(pad.triggerDown[t], value);
        setButton(pad, id, t == 0 ? PadButton::LeftTrigger : PadButton::RightTrigger, pad.triggerDown[t]);
        break;
    }
    case SDL_CONTROLLER_AXIS_RIGHTX:
    case SDL_CONTROLLER_AXIS_RIGHTY: {
        // The axis reaches -32768, which would come out slightly below -1.
        const double v = std::clamp(value / 32767.0, -1.0, 1.0);
        double x = pad.stickX, y = pad.stickY;
        (axis == SDL_CONTROLLER_AXIS_RIGHTX ? x : y) = v;
        // The comparison is with the position last told, not the last event, so slow movement adds
        // up: one step is about 128 raw units, so from rest 100 is kept back and 200 is told. An
        // event carries one axis; the other keeps its last told value.
        if (std::abs(x - pad.stickX) < kStickStep && std::abs(y - pad.stickY) < kStickStep) break;
        pad.stickX = x;
        pad.stickY = y;
        if (m_listener) m_listener->padStick(id, x, y);
        break;
    }
    default:
        break;
    }
}

// The module's entry: the launcher loads the module after its first frame and takes the pads from
// here (platform/late_game_controllers.h).
extern "C" Q_DECL_EXPORT GameControllers* mosslight_game_controllers() {
    // Created without a parent, so the caller takes ownership.
    return new SdlGameControllers;
}
