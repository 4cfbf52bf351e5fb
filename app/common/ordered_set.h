#pragma once

#include <QSet>
#include <QStringList>

#include <algorithm>

// A set of texts that keeps insertion order (favourites, refused addresses, category selections).
// Finding a member costs the same however many there are: a save file may bring a long list.
class TextSet {
public:
    TextSet() = default;
    TextSet(std::initializer_list<QString> items) {
        for (const auto& item : items)
            insert(item);
    }
    explicit TextSet(const QStringList& items) {
        for (const auto& item : items)
            insert(item);
    }

    bool contains(const QString& item) const { return m_index.contains(item); }
    // Returns false when the item was already there.
    bool insert(const QString& item) {
        if (m_index.contains(item))
            return false;
        m_index.insert(item);
        m_items.append(item);
        return true;
    }
    bool remove(const QString& item) {
        if (!m_index.remove(item)) return false;
        m_items.removeOne(item);
        return true;
    }
    void clear() {
        m_items.clear();
        m_index.clear();
    }
    bool isEmpty() const { return m_items.isEmpty(); }
    qsizetype size() const { return m_items.size(); }
    const QStringList& toList() const { return m_items; }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }
    bool operator==(const TextSet& other) const { return m_items == other.m_items; }
    // Same members, any order.
    bool sameMembers(const TextSet& other) const {
        return size() == other.size() &&
               std::all_of(m_items.begin(), m_items.end(), [&](const QString& s) { return other.contains(s); });
    }

private:
    QStringList m_items;
    QSet<QString> m_index;
};
