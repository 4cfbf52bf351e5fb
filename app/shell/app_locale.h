#pragma once

#include <QLocale>
#include <QString>

// The program's own text table in Chinese ("zh") and English ("en"), and the current UI language.
// One language for the whole program; every lookup reads it, so a change shows at the next rebuild.
class AppLocale {
public:
    AppLocale() = delete;

    // "zh" or "en".
    static QString currentLanguage;

    // The text of `key` in the current language; the Chinese text when the current language lacks
    // it; the key itself when neither has it.
    static QString t(const QString& key);
    // Sets currentLanguage from the system's preferred language.
    static void detect();
    // "en" for any English locale, "zh" for everything else.
    static QString languageOf(const QLocale& locale);
    // Every key, in table order (both languages hold the same keys).
    static QStringList keys();
};
