/*
 * Checks the text lookup of AppLocale, its table of keys and its choice of language for a locale.
 * Lookups depend on the static AppLocale::currentLanguage, so the tests set it before calling t()
 * and cleanup() sets it back. The _data() functions feed rows to the test of the same name, which
 * runs once per row.
 */
#include "shell/app_locale.h"
#include "support/cjk.h"

#include <QSet>

#include <QTest>

class TestAppLocale : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs after every test function and data row, even a failed one, so no language leaks into
    // the next.
    void cleanup() { AppLocale::currentLanguage = QStringLiteral("zh"); }

    void lookup_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zh") << "zh"
                            << "noGames" << QStringLiteral("没有找到匹配的游戏");
        QTest::newRow("en") << "en"
                            << "noGames" << QStringLiteral("No games found");
        QTest::newRow("en with line breaks")
            << "en"
            << "confirmResetDesc"
            << QStringLiteral("Loading will replace all current data. This cannot be "
                              "undone.\n\nContinue?");
        // A key the table lacks comes back as itself, which tableIsComplete() relies on to spot a
        // gap.
        QTest::newRow("unknown key") << "en"
                                     << "noSuchKey" << QStringLiteral("noSuchKey");
        QTest::newRow("unknown language falls back to zh") << "fr"
                                                           << "cancel" << QStringLiteral("取消");
        // The same rule gives an empty text here; QString comparison treats null and empty as
        // equal.
        QTest::newRow("empty key") << "zh"
                                   << "" << QString();
    }
    void lookup() {
        QFETCH(QString, language);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        AppLocale::currentLanguage = language;
        QCOMPARE(AppLocale::t(key), expected);
    }

    // Both languages hold every key once, and no English text falls back to Chinese characters.
    void tableIsComplete() {
        const QStringList keys = AppLocale::keys();
        QCOMPARE(keys.first(), QStringLiteral("appName"));
        // A repeated key shrinks the set: three keys with one repeated give a set of two.
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
        for (const QString& key : keys) {
            AppLocale::currentLanguage = QStringLiteral("en");
            const QString en = AppLocale::t(key);
            AppLocale::currentLanguage = QStringLiteral("zh");
            const QString zh = AppLocale::t(key);
            // zh equal to key means the Chinese text is absent, since t() then returns the key.
            QVERIFY2(!en.isEmpty() && zh != key, qPrintable(key));
            QVERIFY2(!containsCjk(en), qPrintable(key + QStringLiteral(": ") + en));
        }
    }

    void languageOfLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("expected");
        QTest::newRow("en_US") << "en_US"
                               << "en";
        QTest::newRow("en_GB") << "en_GB"
                               << "en";
        QTest::newRow("en_IN") << "en_IN"
                               << "en";
        QTest::newRow("zh_CN") << "zh_CN"
                               << "zh";
        QTest::newRow("zh_TW") << "zh_TW"
                               << "zh";
        QTest::newRow("ja_JP") << "ja_JP"
                               << "zh";
        QTest::newRow("de_DE") << "de_DE"
                               << "zh";
        // QLocale has C as a language of its own, apart from English, so it ends at zh like ja and
        // de.
        QTest::newRow("C") << "C"
                           << "zh";
    }
    void languageOfLocale() {
        QFETCH(QString, locale);
        QFETCH(QString, expected);
        QCOMPARE(AppLocale::languageOf(QLocale(locale)), expected);
    }
};

QTEST_GUILESS_MAIN(TestAppLocale)
#include "test_app_locale.moc"
