/*
 * Decides which prompt point is due and converts the lists of used points to and from JSON text. A
 * point in either list counts as used, whichever kind of request was shown for it. Start counts
 * must match a point exactly, so a missed one does not come back, while play minutes only have to
 * reach it.
 */
#include "player/play_prompts.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <stdexcept>

namespace {

bool used(qint64 point, const QList<qint64>& sponsorPoints, const QList<qint64>& feedbackPoints) {
    return sponsorPoints.contains(point) || feedbackPoints.contains(point);
}

} // namespace

std::optional<qint64> dueLaunchPoint(qint64 launchCount, const QList<qint64>& sponsorPoints,
                                     const QList<qint64>& feedbackPoints) {
    for (qint64 point : kLaunchPromptPoints) {
        if (launchCount == point && !used(point, sponsorPoints, feedbackPoints)) return point;
    }
    return std::nullopt;
}

std::optional<qint64> duePlayTimePoint(qint64 totalMinutes, const QList<qint64>& sponsorPoints,
                                       const QList<qint64>& feedbackPoints) {
    for (qint64 point : kPlayTimePromptPoints) {
        // At 130 minutes with both lists empty this gives 30; once 30 is listed it gives 120, and
        // after that nothing until 180.
        if (totalMinutes >= point && !used(point, sponsorPoints, feedbackPoints)) return point;
    }
    return std::nullopt;
}

QList<qint64> readTriggerPoints(const QString& text) {
    const auto document = nlohmann::json::parse(text.toStdString());
    if (!document.is_array()) throw std::runtime_error("trigger points are not a JSON array");
    QList<qint64> points;
    for (const auto& element : document) {
        if (!element.is_number_integer()) throw std::runtime_error("trigger point is not an integer: " + element.dump());
        // The parser keeps non-negative integers as unsigned, so a value above 9223372036854775807
        // passes the integer test, and get would turn it into a negative number.
        if (element.is_number_unsigned() && element.get<quint64>() > quint64(std::numeric_limits<qint64>::max()))
            throw std::runtime_error("trigger point out of range: " + element.dump());
        points.append(element.get<qint64>());
    }
    return points;
}

QString triggerPointsText(const QList<qint64>& points) {
    nlohmann::json array = nlohmann::json::array();
    for (qint64 point : points) array.push_back(point);
    return QString::fromStdString(array.dump());
}
