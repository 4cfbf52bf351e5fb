/*
 * Keeps the click sound's address and volume until loadDevice() has brought in the sound module,
 * then forwards calls to the module's device.
 */
#include "player/click_player.h"

#include "common/late_module.h"

#include <QDebug>

namespace {
using DeviceEntry = ClickSoundDevice* (*)();
} // namespace

ClickPlayer::ClickPlayer(QObject* parent) : QObject(parent) {
}

ClickPlayer::~ClickPlayer() = default;

void ClickPlayer::setSource(const QUrl& source) {
    m_source = source;
    if (m_device) m_device->load(m_source, m_volume);
}

void ClickPlayer::setVolume(double volume) {
    m_volume = volume;
    if (m_device) m_device->setVolume(volume);
}

bool ClickPlayer::loadDevice() {
    // Loading is tried once; after a failure, later calls return false without trying or warning
    // again.
    if (m_tried) return m_device != nullptr;
    m_tried = true;
    QString error;
    const auto entry = reinterpret_cast<DeviceEntry>(
        loadLateModule(QStringLiteral("clicksound"), "mosslight_click_sound_device", &error));
    if (entry) m_device.reset(entry());
    if (!m_device) {
        qWarning().noquote() << QStringLiteral("Sound preload error: the sound module cannot be loaded: ") +
                                    error;
        return false;
    }
    // Hands over what was set before the module arrived; later changes go straight to the device
    // from the setters.
    if (!m_source.isEmpty()) m_device->load(m_source, m_volume);
    return true;
}

void ClickPlayer::play() {
    if (m_device) m_device->play();
}

void ClickPlayer::stop() {
    if (m_device) m_device->stop();
}
