#pragma once

// The kept versions of every game's saved storage, as the preferences store holds them: one text of
// a heading line and a line per version. A line is encoded once, when its version is kept, and the
// store joins the lines on its writer thread, so keeping one more version encodes only that one. A
// version's storage stays the compact JSON text it was kept as; it is parsed only when restored.

#include "common/joined_text.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace progress {

// Why a version was kept (reasons are stored by name, so new ones may be added anywhere).
enum class Reason { Daily, BeforeImport, BeforeMerge, BeforeReset, BeforeClear, BeforeRestore, Replaced };

struct Version {
    qint64 savedAt = 0; // when the storage was last changed, seconds since 1970-01-01 UTC
    QString machine;
    Reason reason = Reason::Daily;
    qint64 bytes = 0; // size of the storage's compact text
};

// The store key of the versions (a text; absent means none kept yet), and of the name this machine
// goes by in them (a text; absent means the host name). Neither travels in save files: both are of
// this machine alone, and an import or a reset keeps them.
extern const QString kStoreKey;
extern const QString kMachineKey;

// The stored text's first line: a later program that changes the form changes the number.
inline constexpr char kStoreHeading[] = "mosslight-progress-versions 1";

// One kept version.
struct KeptVersion {
    QString gameId;
    qint64 savedAt = 0; // when the storage was last changed (seconds since 1970 UTC)
    qint64 keptAt = 0;  // when it was kept
    QString machine;
    Reason reason{};
    QByteArray line;         // the store's line of this version, with its newline
    qsizetype storageAt = 0; // where in `line` the storage's compact JSON text begins

    // The storage's compact JSON text (a view into `line`).
    QByteArrayView storage() const {
        return QByteArrayView(line).sliced(storageAt, line.size() - 1 - storageAt);
    }
    qint64 storageBytes() const { return line.size() - 1 - storageAt; }
    // A version with its line encoded.
    static KeptVersion make(const QString& gameId, qint64 savedAt, qint64 keptAt, const QString& machine,
                            Reason reason, QByteArrayView storage);
};

class VersionHistory {
public:
    static constexpr int kPerGame = 10;
    static constexpr qint64 kDefaultCap = 20 * 1024 * 1024;

    // Keeps `version` as the newest of its game. Nothing when the game's newest version holds the
    // same storage. Then drops the game's oldest beyond ten, and the oldest of all games while the
    // stored text is larger than the cap (never the version just kept). False when nothing was kept.
    bool add(KeptVersion version);
    // The versions of `gameId`, newest first; `at` counts the same way.
    QList<Version> versionsOf(const QString& gameId) const;
    const KeptVersion* at(const QString& gameId, int index) const;
    // Whether a daily version of `gameId` was kept on local day `day`.
    bool dailyKeptOn(const QString& gameId, QDate day) const;
    bool isEmpty() const { return m_versions.empty(); }
    std::size_t size() const { return m_versions.size(); }
    // Size of the stored text.
    qint64 bytes() const { return m_bytes; }
    void setCap(qint64 bytes);
    qint64 cap() const { return m_cap; }

    JoinedText storeText() const;
    // Reads a stored text; on a damaged text nothing, and `error` says where it is damaged.
    static std::optional<VersionHistory> fromStoreText(const QByteArray& text, QString* error);

    static QString reasonName(Reason reason);
    static std::optional<Reason> reasonNamed(QStringView name);

private:
    void prune(const KeptVersion* kept);
    std::vector<KeptVersion> m_versions; // oldest first
    qint64 m_bytes = qsizetype(sizeof(kStoreHeading));
    qint64 m_cap = kDefaultCap;
};

} // namespace progress
