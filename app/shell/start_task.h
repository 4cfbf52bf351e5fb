#pragma once

#include <qcoro/qcorotask.h>

#include <functional>

// Starts an asynchronous flow from code that does not wait for it. The task runs on its own; an
// exception that escapes it goes to the crash handler (CrashHandler::handlePlatformError) instead
// of vanishing with the task.
//
//   startTask(state->loadSomething());
void startTask(QCoro::Task<> task);

// Wraps a callback that the platform calls later (a script result, a network reply, a timer):
// an exception that escapes it goes to the crash handler like one from a task.
std::function<void()> guardCallback(std::function<void()> callback);
