/*
 * Turns the calling thread's return addresses into numbered text lines with glibc's backtrace
 * functions.
 */
#include "shell/stack_trace.h"

#include <QStringList>

#include <cstdlib>
#include <execinfo.h>

QString currentStackTrace() {
    void* frames[64];
    const int count = backtrace(frames, 64);
    // glibc puts the array and its strings in one block, hence the single free below.
    char** symbols = backtrace_symbols(frames, count);
    if (!symbols) return {};
    QStringList lines;
    // Frame 0 is this function.
    for (int i = 1; i < count; ++i)
        lines.append(QStringLiteral("#%1 %2").arg(i - 1).arg(QString::fromLocal8Bit(symbols[i])));
    std::free(symbols);
    return lines.join(QLatin1Char('\n'));
}
