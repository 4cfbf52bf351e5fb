#pragma once

// The click sound's player. Qt Multimedia brings the sound server's client and half a dozen codec
// libraries with it, which would cost every start more than the first frame itself; it lives in a
// module of its own (data/libclicksound.so, built from player/sound/), which the player loads when
// it is told to: the controller does so right after the window's first frame. Until the module has
// loaded and the sound is decoded, and when the module cannot load, a click is silent.

#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

// What the module implements: one sound effect, decoded once, played on demand.
class ClickSoundDevice {
public:
    virtual ~ClickSoundDevice() = default;
    // Starts decoding `source`; a failure is written to the console ("Sound preload error: ...").
    virtual void load(const QUrl& source, double volume) = 0;
    virtual void setVolume(double volume) = 0;
    virtual bool isReady() const = 0;
    virtual bool isPlaying() const = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
};

class ClickPlayer : public QObject {
    Q_OBJECT
public:
    explicit ClickPlayer(QObject* parent = nullptr);
    ~ClickPlayer() override;

    // Kept until the module is loaded, then handed to it.
    void setSource(const QUrl& source);
    QUrl source() const { return m_source; }
    void setVolume(double volume);
    double volume() const { return m_volume; }

    // Loads the module (once) and starts decoding the source set. False when it cannot load.
    bool loadDevice();
    bool isDeviceLoaded() const { return m_device != nullptr; }

    // Decoded and playable.
    bool isReady() const { return m_device && m_device->isReady(); }
    bool isPlaying() const { return m_device && m_device->isPlaying(); }
    void play();
    void stop();

private:
    std::unique_ptr<ClickSoundDevice> m_device;
    bool m_tried = false;
    QUrl m_source;
    double m_volume = 1.0;
};
