// Frame-rate measurement without repainting: the window is asked for an update once per display
// frame and the update requests the toolkit actually delivers are counted (a busy UI thread
// delivers fewer). The request is consumed when it arrives, so an idle window costs one timer tick
// and one event per frame and paints nothing.

#include "shell/home_controller.h"

#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {

class FrameCounter : public QObject {
public:
    explicit FrameCounter(HomePageState* state) : QObject(state), m_state(state) {
        m_pacer.setTimerType(Qt::PreciseTimer);
        connect(&m_pacer, &QTimer::timeout, this, &FrameCounter::requestFrame);
        m_pacer.start(16);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_window || event->type() != QEvent::UpdateRequest || !m_requested) return false;
        // Our own request: counted, and kept from the widgets, which would otherwise repaint the
        // whole window for it. Widget repaints travel by their own update events.
        m_requested = false;
        ++m_state->frameCount;
        return true;
    }

private:
    void requestFrame() {
        QWidget* root = m_state->rootWidget();
        QWindow* window = root ? root->windowHandle() : nullptr;
        if (!window) return;
        if (window != m_window) {
            if (m_window) m_window->removeEventFilter(this);
            m_requested = false;
            m_window = window;
            window->installEventFilter(this);
            const qreal rate = window->screen() ? window->screen()->refreshRate() : 60.0;
            m_pacer.setInterval(
                std::clamp(static_cast<int>(std::lround(1000.0 / std::max(rate, 1.0))), 4, 100));
        }
        if (m_requested) return; // the last one has not been delivered yet
        m_requested = true;
        window->requestUpdate();
    }

    HomePageState* m_state;
    QPointer<QWindow> m_window;
    QTimer m_pacer;
    bool m_requested = false;
};

} // namespace

void HomePageState::initFpsMonitor() {
    if (fpsTimer) {
        fpsTimer->stop();
        delete fpsTimer;
        fpsTimer = nullptr;
    }
    if (!m_frameCounter) m_frameCounter = new FrameCounter(this);
    fpsTimer = new QTimer(this);
    fpsTimer->setInterval(1000);
    QObject::connect(fpsTimer, &QTimer::timeout, this, &HomePageState::sampleFps);
    fpsTimer->start();
}

void HomePageState::sampleFps() {
    const QDateTime now = m_services.clock ? m_services.clock->now() : QDateTime::currentDateTime();
    const qint64 elapsedMs = fpsSampleStart.msecsTo(now);
    // A tick that comes early leaves the sample running into the next one.
    if (elapsedMs < 1000) return;
    const double fps =
        std::clamp(static_cast<double>(frameCount) * 1000.0 / static_cast<double>(elapsedMs), 0.0, 120.0);
    frameCount = 0;
    fpsSampleStart = now;
    if (m_disposed) return;
    currentFps = fps;
    Q_EMIT fpsSampled();
}
