#pragma once

// GameControllers over SDL2's game-controller API. SDL recognises pads by its mapping database
// (more mappings come from SDL_GAMECONTROLLERCONFIG); hot-plug arrives as SDL events. Only the
// game-controller subsystem is started: SDL opens no window and needs no display of its own.
//
// While reading, SDL is polled on the UI thread from a timer: every 8 ms while a pad is connected,
// every 500 ms (hot-plug only) while none is. While not reading nothing runs at all.

#include "platform/game_controllers.h"

#include <QObject>
#include <QTimer>

#include <array>
#include <map>

class SdlGameControllers : public QObject, public GameControllers {
    Q_OBJECT
public:
    static constexpr int kPadIntervalMs = 8;
    static constexpr int kHotPlugIntervalMs = 500;

    explicit SdlGameControllers(QObject* parent = nullptr);
    ~SdlGameControllers() override;
    // False when SDL could not start its game-controller subsystem (the reason is on the console):
    // then no pad is ever seen.
    bool isAvailable() const { return m_available; }

    void setListener(PadListener* listener) override { m_listener = listener; }
    void setReading(bool on) override;
    bool isReading() const override { return m_reading; }
    std::vector<Pad> pads() const override;

    // One round of reading, as the timer does it.
    void poll();
    int pollInterval() const { return m_timer.interval(); }

private:
    struct Open {
        void* controller = nullptr; // SDL_GameController*
        QString name;
        std::array<bool, kPadButtonCount> raw{};  // what each source says now
        std::array<bool, kPadButtonCount> held{}; // what the listener was told
        std::array<bool, 4> stickDirection{};     // left stick beyond its threshold: up, down, left, right
        std::array<bool, 2> triggerDown{};
        double stickX = 0.0, stickY = 0.0; // right stick as last told
        std::array<bool, 4> dpad{};
    };
    void addPad(int deviceIndex);
    void removePad(int instanceId);
    void releaseAll(Open& pad, int id);
    void setButton(Open& pad, int id, PadButton button, bool down);
    void updateDirection(Open& pad, int id, int direction);
    void onAxis(Open& pad, int id, int axis, int value);
    void retime();

    bool m_available = false;
    bool m_reading = false;
    PadListener* m_listener = nullptr;
    QTimer m_timer;
    std::map<int, Open> m_pads; // by SDL instance id
};
