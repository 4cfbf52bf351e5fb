#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>

// Starts a coroutine from code that cannot wait for it. The task runs on by itself; an exception
// that escapes it goes to the handler installed here (the crash handler installs its own at start;
// until then it is written to the debug console).
void startTask(QCoro::Task<> task);

using DetachedTaskErrorHandler = std::function<void(std::exception_ptr)>;
void setDetachedTaskErrorHandler(DetachedTaskErrorHandler handler);
