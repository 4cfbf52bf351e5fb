/*
 * Keeps a list of saved versions in memory, oldest first, and converts it to and from the stored
 * text. A version is encoded by make() and enters through add(), which turns away a repeat and
 * then lets prune() enforce the limits; fromStoreText() rebuilds the list from what storeText()
 * joined. m_bytes follows the length of the stored text, so whoever adds or drops a version must
 * change it by the size of that version's line. Lookups walk the list backwards, which makes index
 * 0 the newest version of a game.
 */
#include "progress/version_history.h"

#include "progress/version_history.h"

#include <QUrl>

#include <algorithm>

namespace progress {

const QString kStoreKey = QStringLiteral("progressVersions");
const QString kMachineKey = QStringLiteral("machineName");

namespace {

// These words stand in stored texts: changing one makes fromStoreText() refuse a text that still
// holds the old word.
const std::pair<Reason, const char*> kReasonNames[] = {
    {Reason::Daily, "daily"},       {Reason::BeforeImport, "import"}, {Reason::BeforeMerge, "merge"},
    {Reason::BeforeReset, "reset"}, {Reason::BeforeClear, "clear"},   {Reason::BeforeRestore, "restore"},
    {Reason::Replaced, "replaced"},
};

// Game ids and machine names may hold any character; in the line they hold none of its separators.
QByteArray escaped(const QString& text) {
    return QUrl::toPercentEncoding(text);
}

std::optional<qint64> number(QByteArrayView text) {
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value < 0) return std::nullopt;
    return value;
}

} // namespace

QString VersionHistory::reasonName(Reason reason) {
    for (const auto& [value, name] : kReasonNames) {
        if (value == reason) return QString::fromLatin1(name);
    }
    return QStringLiteral("daily");
}

std::optional<Reason> VersionHistory::reasonNamed(QStringView name) {
    for (const auto& [value, text] : kReasonNames) {
        if (name == QLatin1String(text)) return value;
    }
    return std::nullopt;
}

KeptVersion KeptVersion::make(const QString& gameId, qint64 savedAt, qint64 keptAt, const QString& machine,
                              Reason reason, QByteArrayView storage) {
    KeptVersion version{gameId, savedAt, keptAt, machine, reason, {}, 0};
    QByteArray& line = version.line;
    line.reserve(storage.size() + 96);
    line += escaped(gameId);
    line += '\t';
    line += QByteArray::number(savedAt);
    line += '\t';
    line += QByteArray::number(keptAt);
    line += '\t';
    line += escaped(machine);
    line += '\t';
    line += VersionHistory::reasonName(reason).toLatin1();
    line += '\t';
    // For game 7, times 100 and 200, machine pc and reason daily, the five fields and their tabs
    // take 19 bytes, so the storage begins at 19. It must hold no newline of its own, since
    // fromStoreText() ends a line at the first one.
    version.storageAt = line.size();
    line += storage;
    line += '\n';
    return version;
}

bool VersionHistory::add(KeptVersion version) {
    for (auto it = m_versions.rbegin(); it != m_versions.rend(); ++it) {
        // Just the newest version of the same game is compared: storage A, then B, then A again
        // gives three versions.
        if (it->gameId != version.gameId) continue;
        if (it->storage() == version.storage()) return false;
        break;
    }
    m_bytes += version.line.size();
    m_versions.push_back(std::move(version));
    prune(&m_versions.back());
    return true;
}

// Versions are marked first and erased at the end, so that the indexes and the address in `kept`
// stay valid while the limits are worked out.
void VersionHistory::prune(const KeptVersion* kept) {
    const QString gameId = kept ? kept->gameId : QString();
    std::vector<bool> drop(m_versions.size(), false);
    // Ten per game: the newest ten of each stay.
    QHash<QString, int> seen;
    for (std::size_t i = m_versions.size(); i-- > 0;) {
        if (++seen[m_versions[i].gameId] > kPerGame) {
            drop[i] = true;
            m_bytes -= m_versions[i].line.size();
        }
    }
    // The cap: the oldest go first, the one just kept stays even when it alone is larger.
    for (std::size_t i = 0; i < m_versions.size() && m_bytes > m_cap; ++i) {
        // A marked version has already been taken off m_bytes; subtracting it twice would end the
        // loop too early.
        if (drop[i] || &m_versions[i] == kept) continue;
        drop[i] = true;
        m_bytes -= m_versions[i].line.size();
    }
    std::size_t i = 0;
    // `i` is captured by reference, so a copy of the predicate goes on with the same count.
    std::erase_if(m_versions, [&](const KeptVersion&) { return drop[i++]; });
}

void VersionHistory::setCap(qint64 bytes) {
    m_cap = bytes;
    // No version is protected here, so a small cap can empty the list.
    prune(nullptr);
}

QList<Version> VersionHistory::versionsOf(const QString& gameId) const {
    QList<Version> versions;
    for (auto it = m_versions.rbegin(); it != m_versions.rend(); ++it) {
        if (it->gameId == gameId)
            versions.append(Version{it->savedAt, it->machine, it->reason, it->storageBytes()});
    }
    return versions;
}

const KeptVersion* VersionHistory::at(const QString& gameId, int index) const {
    if (index < 0) return nullptr;
    for (auto it = m_versions.rbegin(); it != m_versions.rend(); ++it) {
        // The index counts down on matches alone. The pointer leads into m_versions and must not
        // be used after the next add() or setCap().
        if (it->gameId == gameId && index-- == 0) return &*it;
    }
    return nullptr;
}

bool VersionHistory::dailyKeptOn(const QString& gameId, QDate day) const {
    return std::any_of(m_versions.begin(), m_versions.end(), [&](const KeptVersion& v) {
        return v.gameId == gameId && v.reason == Reason::Daily &&
               QDateTime::fromSecsSinceEpoch(v.keptAt).date() == day;
    });
}

JoinedText VersionHistory::storeText() const {
    JoinedText text;
    text.reserve(m_versions.size() + 1);
    // The newline written here is counted in m_bytes through sizeof(kStoreHeading), whose closing
    // zero takes its place.
    text.append(QByteArray(kStoreHeading) + '\n');
    for (const KeptVersion& version : m_versions)
        text.append(version.line);
    return text;
}

std::optional<VersionHistory> VersionHistory::fromStoreText(const QByteArray& text, QString* error) {
    auto fail = [error](const QString& why) -> std::optional<VersionHistory> {
        if (error) *error = why;
        return std::nullopt;
    };
    const QByteArray heading = QByteArray(kStoreHeading) + '\n';
    if (!text.startsWith(heading)) {
        const QByteArray first = text.left(text.indexOf('\n')).left(60);
        return fail(QStringLiteral("the first line is \"%1\", not \"%2\"")
                        .arg(QString::fromUtf8(first), QLatin1String(kStoreHeading)));
    }
    VersionHistory history;
    qsizetype from = heading.size();
    int lineNumber = 1;
    while (from < text.size()) {
        ++lineNumber;
        const qsizetype end = text.indexOf('\n', from);
        if (end < 0) return fail(QStringLiteral("line %1 is cut short").arg(lineNumber));
        KeptVersion version;
        version.line = text.sliced(from, end + 1 - from);
        from = end + 1;
        const QByteArrayView line(version.line.constData(), version.line.size() - 1);
        qsizetype at = 0;
        QByteArrayView fields[5];
        // Five tabs end the five fields; what follows the fifth is the storage, taken whole.
        for (QByteArrayView& field : fields) {
            const qsizetype tab = line.indexOf('\t', at);
            if (tab < 0) return fail(QStringLiteral("line %1 has too few fields").arg(lineNumber));
            field = line.sliced(at, tab - at);
            at = tab + 1;
        }
        const auto savedAt = number(fields[1]);
        const auto keptAt = number(fields[2]);
        const auto reason = reasonNamed(QString::fromLatin1(fields[4]));
        const QByteArrayView storage = line.sliced(at);
        if (fields[0].isEmpty() || !savedAt || !keptAt || !reason)
            return fail(QStringLiteral("line %1 is not a version").arg(lineNumber));
        // Just the outer braces are looked at; the JSON between them is not parsed here.
        if (!storage.startsWith('{') || !storage.endsWith('}'))
            return fail(QStringLiteral("line %1 holds no storage object").arg(lineNumber));
        version.gameId = QUrl::fromPercentEncoding(fields[0].toByteArray());
        version.machine = QUrl::fromPercentEncoding(fields[3].toByteArray());
        version.savedAt = *savedAt;
        version.keptAt = *keptAt;
        version.reason = *reason;
        version.storageAt = at;
        // Limits are not applied while reading; prune() runs at the next add() or setCap().
        history.m_bytes += version.line.size();
        history.m_versions.push_back(std::move(version));
    }
    return history;
}

} // namespace progress
