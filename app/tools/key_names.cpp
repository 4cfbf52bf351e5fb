/*
 * Translates the key names a page uses into Qt key codes and typed text, lists the names a user
 * may pick, and labels them. One table serves all three jobs; single letters and digits need no
 * rows in it, because their codes are computed from their distance to "a", "A" or "0".
 */
#include "tools/key_names.h"

#include "shell/app_locale.h"

#include <QHash>
#include <Qt>

namespace keynames {

namespace {
struct Named {
    const char* name;
    int qtKey;
    const char* text;
    const char* label;
};

// clang-format off
constexpr Named kNamed[] = {
    {"ArrowUp", Qt::Key_Up, "", "↑"},
    {"ArrowDown", Qt::Key_Down, "", "↓"},
    {"ArrowLeft", Qt::Key_Left, "", "←"},
    {"ArrowRight", Qt::Key_Right, "", "→"},
    {" ", Qt::Key_Space, " ", "Space"},
    {"Enter", Qt::Key_Return, "\r", "Enter"},
    {"Shift", Qt::Key_Shift, "", "Shift"},
    {"Control", Qt::Key_Control, "", "Ctrl"},
    {"Tab", Qt::Key_Tab, "\t", "Tab"},
    {"Backspace", Qt::Key_Backspace, "\b", "⌫"},
};
// clang-format on
} // namespace

std::optional<KeyPress> keyPressFor(const QString& domKey) {
    for (const Named& named : kNamed)
        if (domKey == QLatin1String(named.name)) return KeyPress{named.qtKey, QString::fromUtf8(named.text)};
    if (domKey.size() == 1) {
        const QChar c = domKey.at(0);
        if (c >= u'a' && c <= u'z') return KeyPress{Qt::Key_A + (c.unicode() - u'a'), domKey};
        // "B" gives Qt::Key_A + 1 but types "b": KeyPress carries no modifier, so upper case means
        // the same plain key.
        if (c >= u'A' && c <= u'Z') return KeyPress{Qt::Key_A + (c.unicode() - u'A'), domKey.toLower()};
        if (c >= u'0' && c <= u'9') return KeyPress{Qt::Key_0 + (c.unicode() - u'0'), domKey};
    }
    return std::nullopt;
}

const QStringList& choosableKeys() {
    // Built on the first call and then kept. Positions are stable, and the key chooser uses them
    // as results: the table rows come first, so "a" is 10 and "0" is 36.
    static const QStringList keys = [] {
        QStringList list;
        for (const Named& named : kNamed)
            list << QString::fromUtf8(named.name);
        for (char c = 'a'; c <= 'z'; ++c)
            list << QString(QChar::fromLatin1(c));
        for (char c = '0'; c <= '9'; ++c)
            list << QString(QChar::fromLatin1(c));
        return list;
    }();
    return keys;
}

QString defaultLabel(const QString& domKey) {
    // Space and Enter have translated labels and must be tested before the table, whose fixed
    // labels would otherwise win.
    if (domKey == QLatin1String(" ")) return AppLocale::t(QStringLiteral("keySpace"));
    if (domKey == QLatin1String("Enter")) return AppLocale::t(QStringLiteral("keyEnter"));
    for (const Named& named : kNamed)
        if (domKey == QLatin1String(named.name)) return QString::fromUtf8(named.label);
    return domKey.toUpper();
}

} // namespace keynames
