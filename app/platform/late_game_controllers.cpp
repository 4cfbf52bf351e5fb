/*
 * Stands in for game controllers whose code is loaded from a module on demand: setters store their
 * value and also forward it once m_real exists, and allowLoading() replays the stored values onto
 * it.
 */
#include "platform/late_game_controllers.h"

#include "common/late_module.h"

#include <QDebug>

namespace {
using PadsEntry = GameControllers* (*)();
} // namespace

LateGameControllers::LateGameControllers() = default;

LateGameControllers::~LateGameControllers() = default;

void LateGameControllers::allowLoading() {
    if (m_tried) return;
    // Set before the attempt, so a failed load is not repeated and pads() stays empty.
    m_tried = true;
    QString error;
    const auto entry = reinterpret_cast<PadsEntry>(
        loadLateModule(QStringLiteral("gamepads"), "mosslight_game_controllers", &error));
    if (entry) m_real.reset(entry());
    if (!m_real) {
        qWarning().noquote() << "[Pads] Game controllers cannot be read: " + error;
        return;
    }
    // The listener is handed over before reading is switched on, so that what the first reads
    // report has a receiver.
    m_real->setListener(m_listener);
    m_real->setReading(m_reading);
    // The pads found at the start are news to whoever listens.
    if (m_listener) m_listener->padsChanged();
}

void LateGameControllers::setListener(PadListener* listener) {
    m_listener = listener;
    if (m_real) m_real->setListener(listener);
}

void LateGameControllers::setReading(bool on) {
    m_reading = on;
    if (m_real) m_real->setReading(on);
}

std::vector<GameControllers::Pad> LateGameControllers::pads() const {
    return m_real ? m_real->pads() : std::vector<Pad>{};
}
