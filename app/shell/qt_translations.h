#pragma once

#include <QString>

// Qt's own texts (the file dialog's labels and buttons, the text fields' context menu) in the
// interface language: Qt's translations for Chinese are installed while the language is "zh" and
// removed for English. Call it whenever the language may have changed; it acts only on a change.
// Returns whether Qt's texts are now in `language` (false when its translations are missing).
bool useQtTranslations(const QString& language);
