#pragma once

#include <QString>

// True when `text` holds a character of a CJK script or of the full-width punctuation that goes with
// it (ideographs, kana, hangul, CJK symbols, full-width forms).
inline bool containsCjk(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x2E80 && u <= 0x9FFF) || (u >= 0xAC00 && u <= 0xD7AF) || (u >= 0xF900 && u <= 0xFAFF) ||
            (u >= 0xFE30 && u <= 0xFE4F) || (u >= 0xFF00 && u <= 0xFFEF))
            return true;
    }
    return false;
}
