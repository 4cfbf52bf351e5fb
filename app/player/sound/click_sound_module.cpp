// Entry of the click-sound module: the one part of the program that links Qt Multimedia.

#include "player/click_player.h"

#include <QSoundEffect>

#include <memory>

namespace {

// Until load() has run there is no effect: both queries answer false, and play, stop and setVolume
// do nothing. A volume set that early is not kept; load() brings its own.
class SoundEffectDevice : public ClickSoundDevice {
public:
    void load(const QUrl& source, double volume) override {
        m_effect = std::make_unique<QSoundEffect>();
        QSoundEffect* effect = m_effect.get();
        // Connected before setSource so that an error raised while the source loads is reported.
        // The effect is its own context object, so the connection ends with it.
        QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect] {
            if (effect->status() == QSoundEffect::Error)
                qWarning("Sound preload error: cannot load %s", qPrintable(effect->source().toString()));
        });
        effect->setSource(source);
        effect->setVolume(volume);
    }
    void setVolume(double volume) override {
        if (m_effect) m_effect->setVolume(volume);
    }
    bool isReady() const override { return m_effect && m_effect->status() == QSoundEffect::Ready; }
    bool isPlaying() const override { return m_effect && m_effect->isPlaying(); }
    void play() override {
        if (m_effect) m_effect->play();
    }
    void stop() override {
        if (m_effect) m_effect->stop();
    }

private:
    std::unique_ptr<QSoundEffect> m_effect;
};

} // namespace

// Each call returns a new, separate device through a raw pointer and keeps no reference to it.
extern "C" Q_DECL_EXPORT ClickSoundDevice* mosslight_click_sound_device() {
    return new SoundEffectDevice;
}
