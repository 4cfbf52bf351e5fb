#pragma once

#include "desktop/web_runtime_check.h"

#include <qcoro/qcorotask.h>

#include <chrono>

// Loads a tiny page in an invisible, off-the-record web page. Passes when the render process
// starts or the page loads; fails on a load error, a render process that ends, or silence for
// `timeout`.
QCoro::Task<WebRuntimeProbeResult> probeWebRuntime(std::chrono::milliseconds timeout);
