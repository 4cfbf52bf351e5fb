/*
 * Turns stored text into per-game zoom and mute settings and back into JSON entries, and does the
 * zoom arithmetic. Reading is forgiving, since each bad field falls back to its own default, while
 * writing clamps the zoom and leaves out entries equal to the defaults. No state is kept here; the
 * caller owns the JSON object.
 */
#include "tools/view_settings.h"

#include "common/json_object.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace viewsettings {

namespace {
// Must stay in ascending order: stepZoom takes the first match from either end.
constexpr std::array kZoomSteps{0.25, 0.33, 0.5, 0.67, 0.75, 0.8, 0.9, 1.0,
                                1.1,  1.25, 1.5, 1.75, 2.0,  2.5, 3.0};

GameViewSetting settingOf(const Json& entry) {
    GameViewSetting setting;
    if (!entry.is_object()) return setting;
    if (const auto zoom = entry.find("zoom"); zoom != entry.end() && zoom->is_number()) {
        const double value = zoom->get<double>();
        // Out of range means the default, not the nearest limit: a stored 5.0 reads as 1.0.
        if (std::isfinite(value) && value >= kMinZoom && value <= kMaxZoom) setting.zoom = value;
    }
    if (const auto muted = entry.find("muted"); muted != entry.end() && muted->is_boolean())
        setting.muted = muted->get<bool>();
    return setting;
}
} // namespace

std::optional<Json> decode(const QString& text) {
    const auto json = parseJson(text.toStdString());
    if (!json || !json->is_object()) return std::nullopt;
    Json settings = Json::object();
    for (const auto& [id, entry] : json->items()) {
        if (!entry.is_object()) continue;
        // Rebuilding through setSettingFor also drops entries at the defaults and unknown fields.
        setSettingFor(settings, QString::fromStdString(id), settingOf(entry));
    }
    return settings;
}

GameViewSetting settingFor(const Json& settings, const QString& gameId) {
    if (!settings.is_object()) return {};
    const auto entry = settings.find(gameId.toStdString());
    return entry == settings.end() ? GameViewSetting{} : settingOf(*entry);
}

void setSettingFor(Json& settings, const QString& gameId, const GameViewSetting& setting) {
    if (!settings.is_object()) settings = Json::object();
    const std::string id = gameId.toStdString();
    if (setting == GameViewSetting{}) {
        settings.erase(id);
        return;
    }
    Json entry = Json::object();
    // Clamped so that settingOf accepts it when read back: 5.0 is stored as 3.0.
    entry["zoom"] = clampZoom(setting.zoom);
    entry["muted"] = setting.muted;
    settings[id] = std::move(entry);
}

double clampZoom(double zoom) {
    if (!std::isfinite(zoom)) return 1.0;
    return std::clamp(zoom, kMinZoom, kMaxZoom);
}

double stepZoom(double zoom, int direction) {
    zoom = clampZoom(zoom);
    if (direction > 0) {
        // The tolerance keeps a zoom a rounding error below a step from returning that same step.
        // From 1.2, in gives 1.25 and out gives 1.1.
        for (const double step : kZoomSteps)
            if (step > zoom + 1e-6) return step;
        return kMaxZoom;
    }
    if (direction < 0) {
        for (auto it = kZoomSteps.rbegin(); it != kZoomSteps.rend(); ++it)
            if (*it < zoom - 1e-6) return *it;
        return kMinZoom;
    }
    return zoom;
}

QString zoomPercentText(double zoom) {
    return QStringLiteral("%1 %").arg(std::lround(clampZoom(zoom) * 100.0));
}

} // namespace viewsettings
