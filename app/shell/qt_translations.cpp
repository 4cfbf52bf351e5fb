#include "shell/qt_translations.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace {
struct Installed {
    QString language = QStringLiteral("en");
    std::unique_ptr<QTranslator> translator;
};

Installed& installed() {
    static Installed state;
    return state;
}
} // namespace

bool useQtTranslations(const QString& language) {
    Installed& now = installed();
    const QString wanted = language == QLatin1String("zh") ? language : QStringLiteral("en");
    if (now.language == wanted) return wanted == QLatin1String("en") || now.translator;
    if (now.translator) {
        QCoreApplication::removeTranslator(now.translator.get());
        now.translator.reset();
    }
    // What was asked is remembered even when it cannot be had: the lookup is not tried again
    // until the language changes.
    now.language = wanted;
    if (wanted == QLatin1String("en")) return true;
    auto translator = std::make_unique<QTranslator>();
    // "qt" loads qtbase and the other modules' catalogues the system has.
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qt"),
                          QStringLiteral("_"), dir)) {
        qWarning().noquote() << "[Locale] Qt's Chinese translations are missing in" << dir;
        return false;
    }
    QCoreApplication::installTranslator(translator.get());
    now.translator = std::move(translator);
    return true;
}
