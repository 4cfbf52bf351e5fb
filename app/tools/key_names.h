#pragma once

// The keys a page knows by name ("ArrowLeft", " ", "a", "Enter") as the Qt key events that press
// them, for what the launcher presses in a game page (the on-screen keys).

#include <QString>
#include <QStringList>

#include <optional>

struct KeyPress {
    int qtKey = 0;
    // The text the key types ("" for keys that type nothing).
    QString text;
};

namespace keynames {

// Nothing for a name outside the set the launcher sends.
std::optional<KeyPress> keyPressFor(const QString& domKey);
// The names a user can give an on-screen key, in the order the key chooser lists them.
const QStringList& choosableKeys();
// A short label for a key in the current language: "←" for ArrowLeft, "空格" / "Space", "A".
QString defaultLabel(const QString& domKey);

} // namespace keynames
