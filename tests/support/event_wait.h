#pragma once

// Waits for tests that drive the web engine. Qt Test's own waits (qWait, qWaitFor and the QTRY_
// macros) sleep between rounds of event processing. The web engine's browser side runs its work on
// this thread through the event loop, so every such sleep holds its messages back: a local page that
// loads in 0.3 s takes several seconds under those waits. These block in the event loop instead and
// handle the engine's messages as they come.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace testwait {

// Runs the event loop until `done()` holds or `timeoutMs` have passed; says whether it holds.
template <typename Done> [[nodiscard]] bool until(Done&& done, int timeoutMs = 5000) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QEventLoop loop;
        QTimer::singleShot(std::clamp<qint64>(deadline.remainingTime(), 0, 5), &loop, &QEventLoop::quit);
        loop.exec();
        // Objects released with deleteLater() go, as under Qt Test's waits.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// Lets the event loop run for `ms`.
inline void pause(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace testwait

// The QTRY_ macros of Qt Test, waiting as above.
#define WAIT_VERIFY_WITH_TIMEOUT(expr, timeout)                                                    \
    do {                                                                                           \
        (void)testwait::until([&] { return bool(expr); }, timeout);                                \
        QVERIFY(expr);                                                                             \
    } while (false)
#define WAIT_VERIFY(expr) WAIT_VERIFY_WITH_TIMEOUT(expr, 5000)
#define WAIT_VERIFY2_WITH_TIMEOUT(expr, message, timeout)                                          \
    do {                                                                                           \
        (void)testwait::until([&] { return bool(expr); }, timeout);                                \
        QVERIFY2(expr, message);                                                                   \
    } while (false)
#define WAIT_COMPARE_WITH_TIMEOUT(actual, expected, timeout)                                       \
    do {                                                                                           \
        (void)testwait::until([&] { return (actual) == (expected); }, timeout);                    \
        QCOMPARE(actual, expected);                                                                \
    } while (false)
#define WAIT_COMPARE(actual, expected) WAIT_COMPARE_WITH_TIMEOUT(actual, expected, 5000)
