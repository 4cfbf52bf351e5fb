/*
 * Adds up play time stretch by stretch. Each input or change of counting settles the stretch since
 * m_from into m_accumulated before it moves the marks, so a moment is counted once. stop() returns
 * the total.
 */
#include "history/active_time_meter.h"

#include <algorithm>

void ActiveTimeMeter::start(qint64 nowMs, bool counting) {
    m_running = true;
    m_counting = counting;
    m_from = nowMs;
    m_lastInput = nowMs;
    m_accumulated = 0;
}

qint64 ActiveTimeMeter::countedUntil(qint64 nowMs) const {
    if (!m_running || !m_counting) return 0;
    // With the last input at 0 and nowMs at 420000, the stretch ends at 300000: two minutes stay
    // out.
    const qint64 end = std::min(nowMs, m_lastInput + kIdleLimitMs);
    return end > m_from ? end - m_from : 0;
}

void ActiveTimeMeter::settle(qint64 nowMs) {
    m_accumulated += countedUntil(nowMs);
    m_from = std::max(m_from, nowMs);
}

void ActiveTimeMeter::setCounting(bool counting, qint64 nowMs) {
    if (!m_running || counting == m_counting) return;
    settle(nowMs);
    m_counting = counting;
    if (counting) m_lastInput = std::max(m_lastInput, nowMs);
}

void ActiveTimeMeter::input(qint64 nowMs) {
    if (!m_running) return;
    settle(nowMs);
    m_lastInput = std::max(m_lastInput, nowMs);
}

qint64 ActiveTimeMeter::activeMs(qint64 nowMs) const {
    return m_accumulated + countedUntil(nowMs);
}

qint64 ActiveTimeMeter::stop(qint64 nowMs) {
    settle(nowMs);
    m_running = false;
    m_counting = false;
    return m_accumulated;
}
