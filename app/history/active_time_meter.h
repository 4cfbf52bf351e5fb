#pragma once

#include <QtGlobal>

// Measures the active time of one play session from the moments the caller reports: whether play
// counts right now (the game's page shown, the window active, the game not paused) and each input
// of the player. A stretch without input counts only up to kIdleLimitMs after the last input, so
// a game left running while the player is away adds at most that much. Times are milliseconds on
// any one clock; a clock that goes back counts nothing for that stretch.
class ActiveTimeMeter {
public:
    static constexpr qint64 kIdleLimitMs = 5 * 60 * 1000;

    // Starts a session at `nowMs`; the start counts as input.
    void start(qint64 nowMs, bool counting);
    // Play starts or stops counting (pause, the window hidden, minimized or in the background).
    // Coming back counts as input.
    void setCounting(bool counting, qint64 nowMs);
    // The player pressed a key, moved the pointer, touched or scrolled.
    void input(qint64 nowMs);
    // The active time so far.
    qint64 activeMs(qint64 nowMs) const;
    bool isRunning() const { return m_running; }
    bool isCounting() const { return m_counting; }
    // Ends the session; returns its active time.
    qint64 stop(qint64 nowMs);

private:
    qint64 countedUntil(qint64 nowMs) const;
    void settle(qint64 nowMs);

    bool m_running = false;
    bool m_counting = false;
    qint64 m_from = 0; // where the stretch not yet added begins
    qint64 m_lastInput = 0;
    qint64 m_accumulated = 0;
};
