#pragma once

#include "support/cjk.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>

// Every text that `root` and its children that show with it put on screen or give a screen reader:
// label and button texts, tool tips, accessible names and descriptions, field placeholders.
inline QStringList shownTexts(const QWidget* root) {
    QStringList texts;
    QList<const QWidget*> widgets{root};
    for (const QWidget* child : root->findChildren<QWidget*>())
        widgets.append(child);
    for (const QWidget* widget : widgets) {
        if (widget != root && !widget->isVisibleTo(root)) continue;
        if (const auto* label = qobject_cast<const QLabel*>(widget)) texts << label->text();
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) texts << button->text();
        if (const auto* field = qobject_cast<const QLineEdit*>(widget)) texts << field->placeholderText();
        texts << widget->toolTip() << widget->accessibleName() << widget->accessibleDescription();
    }
    texts.removeAll(QString());
    return texts;
}

// The texts of `root` that are not English: those with a CJK character, and those that look like a
// key of the text table (what a lookup of a key the table lacks shows). `sameInEveryLanguage`
// lists the texts that stay as they are in both languages.
inline QStringList notEnglish(const QWidget* root, const QStringList& sameInEveryLanguage = {}) {
    static const QRegularExpression tableKey(QStringLiteral("^[a-z]+(?:[A-Z][a-z0-9]*)+$"));
    QStringList found;
    for (const QString& text : shownTexts(root)) {
        if (sameInEveryLanguage.contains(text)) continue;
        if (containsCjk(text) || tableKey.match(text).hasMatch()) found << text;
    }
    return found;
}
