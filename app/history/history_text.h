#pragma once

// How the play history's numbers read on screen, in the current interface language.

#include <QString>
#include <QtGlobal>

namespace history {

// "1 小时 5 分钟" / "1 h 5 min"; under a minute in seconds.
QString durationText(qint64 seconds);
// A size in bytes as "12 KB" / "1.4 MB".
QString sizeText(qint64 bytes);
// A moment (seconds since 1970 UTC) as the local date and time.
QString momentText(qint64 seconds);

} // namespace history
