#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

#include "common/outside_addresses.h"

// The public page that lists what the embedded web engine needs from the system.
inline constexpr const char *kWebRuntimeHelpUrl = OutsideAddress::kWebRuntimeHelp;

struct WebRuntimeProbeResult {
    bool ok = false;
    // Why it failed, when known (a timeout gives no details).
    std::optional<QString> details;
};

// Loads a tiny page in an invisible, off-the-record web page. Passes when the render process
// starts or the page loads; fails on a load error, a render process that ends, or silence for
// `timeout`.
QCoro::Task<WebRuntimeProbeResult> probeWebRuntime(std::chrono::milliseconds timeout);
