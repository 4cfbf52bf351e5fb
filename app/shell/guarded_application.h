#pragma once

#include <QApplication>

// The Qt application of the program. An exception that escapes an event handler (a slot, a timer
// callback, a paint or key handler) is caught where Qt delivers the event and handed to the hook
// that the application module installs, instead of unwinding through the event loop.
// Header-only: the program creates it before the module is loaded, and the tests create it too.
class GuardedApplication : public QApplication {
public:
    // Called inside the catch block: the hook reads the exception with std::current_exception().
    using ErrorHook = void (*)();

    GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    void setErrorHook(ErrorHook hook) { m_hook = hook; }

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (...) {
            if (!m_hook) throw;
            m_hook();
            return false;
        }
    }

private:
    ErrorHook m_hook = nullptr;
};
