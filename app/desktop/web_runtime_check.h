#pragma once

#include <QString>

#include <optional>

#include "common/outside_addresses.h"

// The public page that lists what the embedded web engine needs from the system.
inline constexpr const char *kWebRuntimeHelpUrl = OutsideAddress::kWebRuntimeHelp;

struct WebRuntimeProbeResult {
    bool ok = false;
    // Why it failed, when known (a timeout gives no details).
    std::optional<QString> details;
};
