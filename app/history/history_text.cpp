/*
 * Formats seconds, byte counts and epoch moments as short display text. Each function stands alone
 * and keeps no state; the duration wording comes from the locale table, while units and date
 * pattern are fixed here.
 */
#include "history/history_text.h"

#include "shell/app_locale.h"

#include <QDateTime>
#include <QLocale>

namespace history {

QString durationText(qint64 seconds) {
    if (seconds < 60) return AppLocale::t(QStringLiteral("secondsOnly")).arg(std::max<qint64>(seconds, 0));
    const qint64 minutes = seconds / 60;
    if (minutes < 60) return AppLocale::t(QStringLiteral("minutesOnly")).arg(minutes);
    return AppLocale::t(QStringLiteral("hoursMinutes")).arg(minutes / 60).arg(minutes % 60);
}

QString sizeText(qint64 bytes) {
    if (bytes < 1024) return QStringLiteral("%1 B").arg(bytes);
    // Rounds up to whole kilobytes: 1025 bytes read 2 KB.
    if (bytes < 1024 * 1024) return QStringLiteral("%1 KB").arg((bytes + 1023) / 1024);
    return QStringLiteral("%1 MB").arg(QString::number(bytes / (1024.0 * 1024.0), 'f', 1));
}

QString momentText(qint64 seconds) {
    return QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

} // namespace history
