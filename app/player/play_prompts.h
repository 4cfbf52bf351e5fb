#pragma once

// When the sponsorship or feedback request is due: the fixed points of the start count and of the
// play minutes, and the stored lists of points already used. No widgets, no store.

#include <QList>
#include <QString>

#include <optional>

// Start counts at which a request is due, tested in this order.
inline const QList<qint64> kLaunchPromptPoints{5, 30, 50};
// Play minutes at which a request is due, tested in this order.
inline const QList<qint64> kPlayTimePromptPoints{30, 120, 180};

// The point of the start count that is due: equal to `launchCount` and in neither list.
std::optional<qint64> dueLaunchPoint(qint64 launchCount, const QList<qint64>& sponsorPoints,
                                     const QList<qint64>& feedbackPoints);
// The first play-minutes point reached by `totalMinutes` and in neither list.
std::optional<qint64> duePlayTimePoint(qint64 totalMinutes, const QList<qint64>& sponsorPoints,
                                       const QList<qint64>& feedbackPoints);

// A stored list of points: a JSON array of integers. Throws std::runtime_error otherwise.
QList<qint64> readTriggerPoints(const QString& text);
QString triggerPointsText(const QList<qint64>& points);

// The request a point shows is chosen by the parity of the millisecond clock.
inline bool feedbackChosen(qint64 msSinceEpoch) {
    return msSinceEpoch % 2 != 0;
}
