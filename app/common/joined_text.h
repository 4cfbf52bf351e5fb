#pragma once

#include <QByteArray>

#include <utility>
#include <vector>

// A text handed over as the UTF-8 pieces it is made of, joined only where the whole text is needed.
// The pieces are shared (QByteArray), so a copy of a JoinedText costs no copy of the bytes and may be
// read by another thread: the preferences store joins a large text on its writer thread, never on the
// thread that hands it over.
class JoinedText {
public:
    JoinedText() = default;
    explicit JoinedText(QByteArray whole) { m_pieces.push_back(std::move(whole)); }

    void append(QByteArray piece) {
        if (!piece.isEmpty()) m_pieces.push_back(std::move(piece));
    }
    void reserve(std::size_t pieces) { m_pieces.reserve(pieces); }

    qsizetype size() const {
        qsizetype size = 0;
        for (const QByteArray& piece : m_pieces)
            size += piece.size();
        return size;
    }
    // The whole text; a text of one piece is that piece (no copy).
    QByteArray join() const {
        if (m_pieces.size() == 1) return m_pieces.front();
        QByteArray out;
        out.reserve(size());
        for (const QByteArray& piece : m_pieces)
            out.append(piece);
        return out;
    }
    std::size_t pieceCount() const { return m_pieces.size(); }
    // The whole text into `out`, in the memory `out` holds already when it is large enough.
    void joinInto(QByteArray& out) const {
        const qsizetype total = size();
        out.resize(0);
        out.reserve(total);
        for (const QByteArray& piece : m_pieces)
            out.append(piece);
    }
    // The same pieces (the same bytes in memory): cheap, and enough to tell that nothing changed.
    bool samePieces(const JoinedText& other) const {
        if (m_pieces.size() != other.m_pieces.size()) return false;
        for (std::size_t i = 0; i < m_pieces.size(); ++i) {
            const QByteArray& a = m_pieces[i];
            const QByteArray& b = other.m_pieces[i];
            if (a.size() != b.size() || (a.constData() != b.constData() && (a.size() > 64 || a != b)))
                return false;
        }
        return true;
    }

private:
    std::vector<QByteArray> m_pieces;
};
