/*
 * Turns a copy of the store into this machine's sync file, and another machine's file into a plan
 * of what to change here. On the way out buildOwnFile renews the change stamps and builds the
 * bytes, which writeAtomically can put on disk. On the way in classify sorts file names,
 * readMachineFile yields a checked document, and planMerge weighs its stamps against a LocalView.
 * Nothing here touches the store: results go back by value, and the next round compares against
 * the stamps and the SeenMachine returned, so the caller has to keep them. The encode and decode
 * pairs give both their text form.
 */
#include "sync/sync_folder.h"

#include "settings/settings_model.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QThread>

#include "savedata/save_codec.h"

namespace syncfolder {

namespace {

const QString kFavoritesKey = QStringLiteral("favorites");
// Both a store key and a document member: buildOwnFile matches store entries against it, then
// reads the same name from the collected document.
const QString kStorageMember = QStringLiteral("localStorageCache");
const QString kNotesMember = QStringLiteral("gameNotes");

// A value that is not a string gives a null QString, so callers for which a wrong type is an error
// test is_string() first.
QString textOf(const Json& value) {
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

// "at" and "machine" are required. "digest" and "base" may be missing, but one of the wrong shape
// refuses the whole stamp instead of falling back to a default.
// {"at":300,"machine":"pc","base":[100,"laptop"]} reads as a change at 300 on pc, made on laptop's
// change of 100.
std::optional<Stamp> stampOf(const Json& value) {
    if (!value.is_object()) return std::nullopt;
    const auto at = value.find("at");
    const auto machine = value.find("machine");
    if (at == value.end() || !at->is_number_integer() || machine == value.end() || !machine->is_string())
        return std::nullopt;
    Stamp stamp{at->get<qint64>(), textOf(*machine), {}, 0, {}};
    if (const auto digest = value.find("digest"); digest != value.end()) {
        if (!digest->is_string()) return std::nullopt;
        stamp.digest = textOf(*digest);
    }
    if (const auto base = value.find("base"); base != value.end()) {
        if (!base->is_array() || base->size() != 2 || !(*base)[0].is_number_integer() ||
            !(*base)[1].is_string())
            return std::nullopt;
        stamp.baseAt = (*base)[0].get<qint64>();
        stamp.baseMachine = textOf((*base)[1]);
    }
    return stamp;
}

// Empty parts are left out, and stampOf reads their absence back as the same defaults. The base
// hangs on its machine name alone, because madeOn() is false without one whatever baseAt holds.
Json stampJson(const Stamp& stamp) {
    Json value = {{"at", stamp.at}, {"machine", stamp.machine.toStdString()}};
    if (!stamp.digest.isEmpty()) value["digest"] = stamp.digest.toStdString();
    if (!stamp.baseMachine.isEmpty())
        value["base"] = Json::array({stamp.baseAt, stamp.baseMachine.toStdString()});
    return value;
}

// Time and machine are enough here: planMerge compares remembered stamps through sameChange()
// only, which looks at neither digest nor base.
Json seenStampJson(const Stamp& stamp) {
    return Json::array({stamp.at, stamp.machine.toStdString()});
}

// A wrong shape gives time 0 and no machine. That differs from a stamp that names a machine, so
// planMerge then counts the game as changed since the last merge.
Stamp seenStampOf(const Json& value) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() || !value[1].is_string())
        return {};
    return {value[0].get<qint64>(), textOf(value[1]), {}, 0, {}};
}

qint64 modifiedMs(const QFileInfo& info) {
    return info.lastModified().toMSecsSinceEpoch();
}

} // namespace

// The set is built on the first call and shared by reference; buildOwnFile copies it before adding
// keys of its own.
const QSet<QString>& machineLocalKeys() {
    static const QSet<QString> keys{QString::fromLatin1(kFolderKey), QString::fromLatin1(kStateKey)};
    return keys;
}

// Strict: of two stamps with the same time and machine neither is newer. QString's > compares code
// units and not by locale, so the tie-break does not depend on a machine's language: at equal
// times "pc" beats "laptop".
bool isNewer(const Stamp& a, const Stamp& b) {
    if (a.at != b.at) return a.at > b.at;
    return a.machine > b.machine;
}

// QMap iterates in key order, so equal stamps are put in at the same sequence. That matters
// because this text is part of what contentHash covers.
QString encodeStamps(const Stamps& stamps) {
    JsonObjectBuilder object;
    for (auto it = stamps.begin(); it != stamps.end(); ++it)
        object[it.key().toStdString()] = stampJson(it.value());
    return QString::fromStdString(compactJson(object.take()));
}

// One bad stamp refuses the whole list. The callers differ in what follows: buildOwnFile goes on
// with no stamps, while planMerge rejects the other file.
std::optional<Stamps> decodeStamps(const QString& text) {
    const auto json = parseJson(text.toStdString());
    if (!json || !json->is_object()) return std::nullopt;
    Stamps stamps;
    for (const auto& [gameId, value] : json->items()) {
        auto stamp = stampOf(value);
        if (!stamp) return std::nullopt;
        stamps.insert(QString::fromStdString(gameId), *stamp);
    }
    return stamps;
}

// The stamps travel as JSON text inside a JSON string, so a nested object is refused here even
// when its content would fit.
std::optional<QString> checkStampsMember(const Json& member) {
    if (!member.is_string() || !decodeStamps(textOf(member)))
        return QStringLiteral("\"%1\" is not a list of change stamps").arg(QLatin1String(kStampsKey));
    return std::nullopt;
}

// " Büro PC/2 " becomes "Büro_PC_2.mox", and a blank name becomes "machine.mox". Different names
// can end in one file name ("my pc" and "my_pc"), so a machine is identified by the name in the
// file's header and not by this one.
QString fileNameFor(const QString& machine) {
    QString name = machine.trimmed();
    for (QChar& c : name) {
        if (!(c.isLetterOrNumber() || c == u'-' || c == u'_')) c = u'_';
    }
    if (name.isEmpty()) name = QStringLiteral("machine");
    return name + QStringLiteral(".mox");
}

FileKind classify(const QString& fileName, const QString& ownFileName) {
    if (!fileName.endsWith(QStringLiteral(".mox"), Qt::CaseInsensitive)) return FileKind::NotOurs;
    // Syncthing "x.sync-conflict-20270104-123456-ABCDEFG.mox", Dropbox "x (conflicted copy 2027-01-04).mox",
    // Nextcloud "x (conflicted copy …)" and "x-conflict-…", OneDrive and others "… conflict …",
    // Resilio and Google Drive "(Case Conflict)".
    static const QRegularExpression conflict(QStringLiteral("conflict"),
                                             QRegularExpression::CaseInsensitiveOption);
    // Tested before the machine pattern, because a copy named "pc-conflict-1.mox" fits that
    // pattern too.
    if (conflict.match(fileName).hasMatch()) return FileKind::ConflictCopy;
    // Our own name also fits the machine pattern, so it has to be sorted out first. Case is
    // ignored, so the file is still known as ours when its name comes back in other letter case.
    if (fileName.compare(ownFileName, Qt::CaseInsensitive) == 0) return FileKind::Own;
    // What fileNameFor() writes, and nothing else: copies a tool made ("x (1).mox", "x~1.mox") and
    // save files the user put there are no machine's file.
    static const QRegularExpression machineName(QStringLiteral("^[\\w-]+\\.mox$"),
                                                QRegularExpression::CaseInsensitiveOption |
                                                    QRegularExpression::UseUnicodePropertiesOption);
    // With Unicode properties \w also matches the letters beyond ASCII that fileNameFor() keeps,
    // so "büro.mox" counts as a machine's file.
    return machineName.match(fileName).hasMatch() ? FileKind::Machine : FileKind::NotOurs;
}

QString encodeState(const SyncState& state) {
    JsonObjectBuilder machines;
    for (auto it = state.machines.begin(); it != state.machines.end(); ++it) {
        JsonObjectBuilder games;
        // Each game is a pair of pairs, the other machine's stamp first:
        // [[300,"pc"],[200,"laptop"]]. decodeState depends on this order.
        for (auto g = it->games.begin(); g != it->games.end(); ++g)
            games[g.key().toStdString()] = Json::array({seenStampJson(g->remote), seenStampJson(g->local)});
        machines[it.key().toStdString()] =
            Json{{"writtenAt", it->writtenAt}, {"mergedAt", it->mergedAt}, {"games", games.take()}};
    }
    const Json json = {{"lastSynced", state.lastSynced},
                       {"lastError", state.lastError.toStdString()},
                       {"machines", machines.take()}};
    return QString::fromStdString(compactJson(json));
}

SyncState decodeState(const QString& text) {
    SyncState state;
    const auto json = parseJson(text.toStdString());
    if (!json || !json->is_object()) return state;
    state.lastSynced =
        json->value("lastSynced", Json(0)).is_number_integer() ? (*json)["lastSynced"].get<qint64>() : 0;
    state.lastError = textOf(json->value("lastError", Json()));
    const Json machines = json->value("machines", Json::object());
    if (!machines.is_object()) return state;
    // Entries are read leniently: a machine that is not an object is skipped, and a time of the
    // wrong type stays 0, without giving up the rest of the state.
    for (const auto& [name, value] : machines.items()) {
        if (!value.is_object()) continue;
        SeenMachine seen;
        if (const auto at = value.find("writtenAt"); at != value.end() && at->is_number_integer())
            seen.writtenAt = at->get<qint64>();
        if (const auto at = value.find("mergedAt"); at != value.end() && at->is_number_integer())
            seen.mergedAt = at->get<qint64>();
        if (const auto games = value.find("games"); games != value.end() && games->is_object()) {
            for (const auto& [gameId, pair] : games->items()) {
                // A game dropped here counts as never seen, and planMerge then takes it as changed
                // on both sides.
                if (!pair.is_array() || pair.size() != 2) continue;
                seen.games.insert(QString::fromStdString(gameId),
                                  {seenStampOf(pair[0]), seenStampOf(pair[1])});
            }
        }
        state.machines.insert(QString::fromStdString(name), seen);
    }
    return state;
}

// Size and time are noted before the read and compared after it and the pause, so a write that
// overlaps either shows up. A file that does not exist keeps the default outcome, Unreadable. With
// settleMs of 0 or less the pause is skipped but the comparison still runs.
ReadFile readMachineFile(const QString& path, int settleMs) {
    ReadFile result;
    QFileInfo before(path);
    if (!before.exists()) {
        result.detail = QStringLiteral("the file is gone");
        return result;
    }
    result.size = before.size();
    result.modified = modifiedMs(before);
    const DecodedSaveFile decoded = readAndDecodeSaveFile(path);
    if (settleMs > 0) QThread::msleep(static_cast<unsigned long>(settleMs));
    // A new QFileInfo, because the first one caches what it read from the disk.
    QFileInfo after(path);
    // This comes before the decoder's outcome is looked at, so that a half-written file is
    // reported as Unstable, to be tried again, and not as Damaged.
    if (!after.exists() || after.size() != result.size || modifiedMs(after) != result.modified) {
        result.outcome = ReadFile::Outcome::Unstable;
        result.detail = QStringLiteral("the file is still being written");
        return result;
    }
    switch (decoded.outcome) {
    case DecodedSaveFile::Outcome::Unreadable:
        // A file that opens but is no text (a picture, binary garbage) is no save file; one that does
        // not open may do so later (a share that is not there yet).
        if (QFile probe(path); probe.open(QIODevice::ReadOnly)) {
            result.outcome = ReadFile::Outcome::Damaged;
            result.detail = QStringLiteral("no save file (%1)").arg(decoded.error);
        } else {
            result.outcome = ReadFile::Outcome::Unreadable;
            result.detail = decoded.error;
        }
        return result;
    case DecodedSaveFile::Outcome::Empty:
    case DecodedSaveFile::Outcome::Damaged:
        result.outcome = ReadFile::Outcome::Damaged;
        result.detail = QStringLiteral("no save file (empty or damaged)");
        return result;
    case DecodedSaveFile::Outcome::Decoded:
        break;
    }
    auto document = parseDocument(decoded.documentText);
    if (!document) {
        result.outcome = ReadFile::Outcome::Damaged;
        result.detail = QStringLiteral("the document does not parse whole (cut short or damaged)");
        return result;
    }
    const auto header = document->find(kHeaderMember);
    if (header == document->end() || !header->is_object()) {
        result.outcome = ReadFile::Outcome::NotSyncFile;
        result.detail = QStringLiteral("a save file without the sync header");
        return result;
    }
    const auto format = header->find("format");
    const auto machine = header->find("machine");
    const auto writtenAt = header->find("writtenAt");
    // Read ahead of the format check, whose message for a newer file names the version.
    if (const auto version = header->find("version"); version != header->end())
        result.version = textOf(*version);
    if (format == header->end() || !format->is_number_integer()) {
        result.outcome = ReadFile::Outcome::Damaged;
        result.detail = QStringLiteral("the header names no format");
        return result;
    }
    // Checked before machine and time, since a later format may store those differently: such a
    // file has to come out as Newer and not as Damaged. Numbers up to kFormat pass.
    if (format->get<qint64>() > kFormat) {
        result.outcome = ReadFile::Outcome::Newer;
        result.detail = QStringLiteral("format %1 of version %2; this program reads format %3")
                            .arg(format->get<qint64>())
                            .arg(result.version.isEmpty() ? QStringLiteral("?") : result.version)
                            .arg(kFormat);
        return result;
    }
    if (machine == header->end() || !machine->is_string() || textOf(*machine).trimmed().isEmpty() ||
        writtenAt == header->end() || !writtenAt->is_number_integer()) {
        result.outcome = ReadFile::Outcome::Damaged;
        result.detail = QStringLiteral("the header names no machine or time");
        return result;
    }
    result.machine = textOf(*machine);
    result.writtenAt = writtenAt->get<qint64>();
    // Moved only now, because the header iterators used above point into this document.
    result.document = std::move(*document);
    result.outcome = ReadFile::Outcome::Ready;
    return result;
}

// Hex SHA-1 of the compact text: 40 characters, so a digest can never be equal to kNoStorage,
// which is "-".
QString storageDigest(const Json& exportedStorage) {
    const QByteArray text = compactJsonUtf8(exportedStorage);
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex());
}

// Works in three steps: sort the store's entries into fields, stamps and plain entries; collect
// the document and bring the stamps in line with the storage in it; then write header and document
// as one text. A std::exception on the way ends in `error`, possibly with contentHash already set,
// so look at `error` before using the rest.
OwnFile buildOwnFile(const PreferencesStore::Snapshot& stored, const DocumentFields& smallFields,
                     const QString& machine, qint64 now, const QString& version) {
    OwnFile result;
    try {
        DocumentFields fields = smallFields;
        std::vector<PreferencesStore::Entry> entries;
        Stamps stamps;
        // The store's keys of this machine alone (the sync's, the progress history's) are not even
        // listed: the history may be large.
        QSet<QString> leftOut = machineLocalKeys();
        // Keys that `fields` supplies are left out of the listing. The three exceptions stay in,
        // because the loop below decodes their store texts into `fields`.
        for (const QString& key : keysTakenFromFields()) {
            if (key != kStorageMember && key != kNotesMember && key != history::kStoreKey)
                leftOut.insert(key);
        }
        // For the keys handled one by one, a value that is not text is passed over. Notes or
        // history that do not decode leave what smallFields brought, and unreadable stamps start
        // again from an empty list.
        for (auto& [key, value] : stored.entries(leftOut)) {
            const QString* text = std::get_if<QString>(&value);
            if (key == kStorageMember) {
                if (text) settings::mergeLocalStorageCache(*text, fields.localStorageCache);
            } else if (key == kNotesMember) {
                if (text) {
                    if (auto notes = settings::decodeGameNotes(*text)) fields.gameNotes = std::move(*notes);
                }
            } else if (key == history::kStoreKey) {
                QString error;
                if (text) {
                    if (auto played = history::PlayHistory::fromStoreText(text->toUtf8(), &error))
                        fields.playSessions = played->sessions();
                }
            } else if (key == QLatin1String(kStampsKey)) {
                if (text) stamps = decodeStamps(*text).value_or(Stamps());
            } else {
                entries.emplace_back(key, std::move(value));
            }
        }
        Json document = collectDocument(entries, fields);
        // Releases the decoded copies before the document is turned into text, so that large
        // storage is not held twice for longer than needed.
        fields = DocumentFields();
        // The stamps follow what the file carries.
        QSet<QString> present;
        for (const auto& [gameId, storage] : document[kStorageMember.toStdString()].items()) {
            const QString id = QString::fromStdString(gameId);
            present.insert(id);
            const QString digest = storageDigest(storage);
            // Three cases. Without a stamp the game gets time 0, which loses to a known time. An
            // empty digest, as planMerge leaves it on a taken game, is filled in without counting
            // as a change. A different digest is a new change: {100, "pc", D1} with storage that
            // now gives D2 becomes, at 500 on laptop, {500, "laptop", D2} based on 100 and "pc".
            auto it = stamps.find(id);
            if (it == stamps.end())
                stamps.insert(id, Stamp{0, machine, digest, 0, {}});
            else if (it->digest.isEmpty())
                it->digest = digest;
            else if (it->digest != digest)
                *it = it->next(now, machine, digest);
        }
        // A stamp that already says "cleared" is left as it is. Renewing it on each build would
        // give the old clear an ever later time, and it would win over progress made elsewhere
        // since.
        for (auto it = stamps.begin(); it != stamps.end(); ++it) {
            if (!present.contains(it.key()) && it->digest != kNoStorage)
                *it = it->next(now, machine, kNoStorage);
        }
        document[kStampsKey] = encodeStamps(stamps).toStdString();
        // The strict handler throws on invalid UTF-8 instead of replacing it, so the build ends
        // with an error and no altered text is written.
        const std::string body = compactJson(document, Json::error_handler_t::strict);
        document = Json();
        // Hashed before the header is joined on: writtenAt differs from build to build and would
        // make unchanged content look new.
        result.contentHash = QCryptographicHash::hash(QByteArrayView(body.data(), qsizetype(body.size())),
                                                      QCryptographicHash::Sha1);
        const Json header = {{kHeaderMember,
                              {{"format", kFormat},
                               {"machine", machine.toStdString()},
                               {"writtenAt", now},
                               {"version", version.toStdString()}}}};
        std::string text = compactJson(header);
        // Joins two finished texts without serializing the document again: {"_syncFile":{…}} loses
        // its last brace, and {"a":1} gives ,"a":1} from its second character on. An empty body is
        // the two characters {} and adds just the brace, since a comma there would be invalid
        // JSON.
        text.pop_back(); // the closing brace: the document's members follow
        if (body.size() > 2) {
            text += ',';
            text.append(body, 1, std::string::npos);
        } else {
            text += '}';
        }
        result.bytes = encodeSaveFile(QByteArrayView(text.data(), qsizetype(text.size())), false);
        result.stamps = std::move(stamps);
    } catch (const std::exception& e) {
        result.error = QString::fromLocal8Bit(e.what());
    }
    return result;
}

QString writeAtomically(const QString& path, const QByteArray& bytes,
                        const std::function<bool()>& beforeCommit) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    // A short write counts as a failure. The reason is read before cancelWriting(), which sets an
    // error text of its own.
    if (file.write(bytes) != bytes.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return error;
    }
    if (beforeCommit && !beforeCommit()) {
        file.cancelWriting();
        return QStringLiteral("the write was called off");
    }
    // The old file is replaced here and not earlier, so the returns above leave it untouched.
    if (!file.commit()) return file.errorString();
    return {};
}

// Takes the document by value because storage is moved out of it into the plan. `local` is only
// read, and a returned text means that the whole file is refused, not just one member.
std::variant<MergePlan, QString> planMerge(Json document, const LocalView& local, qint64 now) {
    MergePlan plan;
    const auto header = document.find(kHeaderMember);
    if (header == document.end() || !header->is_object() || !header->contains("machine"))
        return QStringLiteral("no sync header");
    plan.machine = textOf((*header)["machine"]);
    plan.seen.writtenAt =
        header->value("writtenAt", Json(0)).is_number_integer() ? (*header)["writtenAt"].get<qint64>() : 0;
    plan.seen.mergedAt = now;
    // A member that is null counts as absent. The pointer leads into `document`, so members must
    // not be added or removed while it is in use.
    auto present = [&](const char* key) -> Json* {
        auto it = document.find(key);
        return it == document.end() || it->is_null() ? nullptr : &*it;
    };

    // Every member the merge takes is checked before anything is worked out.
    Stamps remoteStamps;
    if (const Json* stamps = present(kStampsKey)) {
        if (auto error = checkStampsMember(*stamps)) return *error;
        remoteStamps = *decodeStamps(textOf(*stamps));
    }
    Json* cache = present("localStorageCache");
    if (cache && !cache->is_object()) return QStringLiteral("\"localStorageCache\" is not an object");
    // The get_ref<Json::object_t&>() calls further down throw for another type, so each game's
    // storage has to be known as an object before then.
    if (cache) {
        for (const auto& [gameId, storage] : cache->items()) {
            if (!storage.is_object())
                return QStringLiteral("the storage of \"%1\" is not an object")
                    .arg(QString::fromStdString(gameId));
        }
    }
    if (const Json* favorites = present("favorites")) {
        if (!favorites->is_array()) return QStringLiteral("\"favorites\" is not a list");
        for (const Json& id : *favorites) {
            if (!id.is_string()) return QStringLiteral("\"favorites\" may only hold texts");
            const QString game = textOf(id);
            // The second test keeps an id that is listed twice in the other file from being added
            // twice.
            if (!local.favorites.contains(game) && !plan.newFavorites.contains(game))
                plan.newFavorites.append(game);
        }
    }
    if (const Json* notes = present("gameNotes")) {
        if (!notes->is_object()) return QStringLiteral("\"gameNotes\" is not an object");
        for (const auto& [gameId, note] : notes->items()) {
            // A note that is not a string is taken as its compact JSON text. A note that is not
            // empty here is kept, whatever the other file holds.
            const QString text = note.is_string() ? textOf(note) : QString::fromStdString(compactJson(note));
            const QString id = QString::fromStdString(gameId);
            if (!text.isEmpty() && !local.gamesWithNotes.contains(id)) plan.newNotes.emplace_back(id, text);
        }
    }
    // The sessions are handed on as read; nothing here compares them with this machine's history.
    if (const Json* played = present(history::kDocumentMember)) {
        auto sessions = history::PlayHistory::fromDocumentMember(*played);
        if (auto* error = std::get_if<QString>(&sessions))
            return QStringLiteral("member \"%1\": %2").arg(QLatin1String(history::kDocumentMember), *error);
        plan.sessions = std::get<std::vector<history::Session>>(std::move(sessions));
    }

    // The games: those the other file holds storage for, and those it says it cleared.
    std::vector<std::pair<QString, Json*>> games;
    QSet<QString> listed;
    if (cache) {
        for (auto& [key, storage] : cache->get_ref<Json::object_t&>()) {
            const QString id = resolveGameIdFromPath(QString::fromStdString(key));
            // Two keys can resolve to the same game id; the first one in the file counts.
            if (listed.contains(id)) continue;
            listed.insert(id);
            games.emplace_back(id, &storage);
        }
    }
    // Only stamps marked as cleared add a game without storage. A stamp with another digest but no
    // storage is passed over, and where storage is present it outweighs the mark.
    for (auto it = remoteStamps.begin(); it != remoteStamps.end(); ++it) {
        if (it->digest == kNoStorage && !listed.contains(it.key())) games.emplace_back(it.key(), nullptr);
    }

    for (auto& [gameId, storage] : games) {
        // A game the other file holds without a stamp changed there at a time not known.
        const Stamp remote = remoteStamps.value(gameId, Stamp{0, plan.machine, {}, 0, {}});
        const bool haveLocal = local.gamesWithStorage.contains(gameId);
        const auto localStamp = local.stamps.find(gameId);
        // Storage without a stamp gets time 0 and an empty machine name, so it loses to a stamp
        // that names a machine, even one of time 0. With neither stamp nor storage `mine` stays
        // empty, and the other side's storage is taken without comparing times.
        std::optional<Stamp> mine;
        if (localStamp != local.stamps.end())
            mine = *localStamp;
        else if (haveLocal)
            mine = Stamp{0, QString(), {}, 0, {}};
        // A game missing from the last merge, as on a first merge, counts as changed on both
        // sides.
        const auto seenBefore = local.seen.games.find(gameId);
        const bool seen = seenBefore != local.seen.games.end();
        const bool remoteChanged = !seen || !seenBefore->remote.sameChange(remote);
        const bool localChanged = !seen || !mine || !seenBefore->local.sameChange(*mine);
        // A change made on top of the other side's is no concurrent change.
        const bool builtOnOurs = mine && remote.madeOn(*mine);
        const bool builtOnTheirs = mine && mine->madeOn(remote);
        Stamp after = mine.value_or(remote);

        // An empty digest means not known, so two empty ones must not pass for equal content.
        const bool sameContent = mine && !mine->digest.isEmpty() && mine->digest == remote.digest;
        const bool remoteCleared = !storage;
        // The order matters: the branches that find nothing to take come first, so a later time
        // alone does not cause storage to be replaced by its equal.
        if (!mine && remoteCleared) {
            // Cleared there, never held here.
        } else if (mine && mine->sameChange(remote)) {
            // The same change on both.
        } else if (sameContent || (remoteCleared && !haveLocal)) {
            // Different stamps of the same storage: nothing to take.
        } else if (!mine || isNewer(remote, *mine)) {
            TakenGame taken;
            taken.gameId = gameId;
            if (storage) {
                JsonObjectBuilder resolved;
                for (auto& [storageKey, value] : storage->get_ref<Json::object_t&>()) {
                    const bool address = storageKey.rfind("file://", 0) == 0;
                    resolved[address
                                 ? resolveLocalStorageKey(QString::fromStdString(storageKey), local.gameDir)
                                       .toStdString()
                                 : storageKey] = std::move(value);
                }
                taken.storage = resolved.take();
                taken.text = compactJsonUtf8(taken.storage);
            }
            // The digest is worked out again from this machine's copy when our file is next written.
            taken.stamp = Stamp{remote.at, remote.machine, {}, remote.baseAt, remote.baseMachine};
            // Say the last merge left both sides at 100 on pc, and laptop then played at 200. If
            // pc played at 300 still based on its 100, both changed and this is true. If pc had
            // first taken laptop's 200, its stamp names that as its base and this is false.
            taken.concurrent = haveLocal && localChanged && remoteChanged && !builtOnOurs;
            after = taken.stamp;
            plan.taken.push_back(std::move(taken));
        } else if (remoteChanged && !builtOnTheirs && storage) {
            // Ours is newer, and the other machine changed the game too since this one last looked.
            plan.lost.push_back({gameId, std::move(*storage), remote});
        }
        // Recorded even when nothing was taken, so merging the same file again finds its stamp
        // unchanged and does not report a lost game twice. The map starts empty: a game the other
        // file no longer mentions is not carried over from local.seen.
        plan.seen.games.insert(gameId, {remote, after});
    }
    return plan;
}

} // namespace syncfolder
