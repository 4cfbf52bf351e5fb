#include "common/detached_task.h"

#include <QDebug>

namespace {

DetachedTaskErrorHandler& errorHandler() {
    static DetachedTaskErrorHandler handler;
    return handler;
}

void report(std::exception_ptr error) {
    if (errorHandler()) {
        errorHandler()(error);
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        qWarning("Uncaught asynchronous error: %s", e.what());
    } catch (...) {
        qWarning("Uncaught asynchronous error of unknown type");
    }
}

// Owns the task for as long as it runs; its own frame is kept alive by QCoro after the returned
// task is dropped.
QCoro::Task<> runDetached(QCoro::Task<> task) {
    try {
        co_await task;
    } catch (...) {
        report(std::current_exception());
    }
}

} // namespace

void startTask(QCoro::Task<> task) {
    [[maybe_unused]] auto running = runDetached(std::move(task));
}

void setDetachedTaskErrorHandler(DetachedTaskErrorHandler handler) {
    errorHandler() = std::move(handler);
}
