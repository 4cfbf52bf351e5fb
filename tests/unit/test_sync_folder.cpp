/*
 * Checks how game progress passes between machines through a shared folder: files are told apart
 * by name, a machine's own file is built from a snapshot of its store, another machine's file is
 * read back, and its content is planned as a merge against a local view. The per-game stamps run
 * through it all: buildOwnFile brings them up to date, and planMerge compares them to pick a side.
 * A merge plan also returns what it saw, which has to go into the next local view. The helpers
 * produce files with the real builder and codec, and times are passed in as plain numbers, so
 * results do not depend on the clock.
 */
#include "progress/version_history.h"
#include "savedata/data_document.h"
#include "savedata/save_codec.h"
#include "sync/sync_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>

using namespace syncfolder;

namespace {

// The store's file lies inside `dir`, so the directory has to outlive the store. Callers declare
// the directory first, and reverse destruction then closes the store before the files are removed.
std::unique_ptr<PreferencesStore> openStore(const QTemporaryDir& dir, const QString& name = "p.db") {
    return PreferencesStore::open(dir.filePath(name));
}

// A machine's file as buildOwnFile writes it, from a store holding `storage` for its games.
QByteArray machineFile(const QString& machine, const Json& storage, const QString& stamps = {},
                       qint64 now = 1000) {
    QTemporaryDir dir;
    auto store = openStore(dir);
    // The storage of all games is kept under one key as JSON text, hence the dump; its top-level
    // members are the game ids.
    store->setString("localStorageCache", QString::fromStdString(storage.dump()));
    if (!stamps.isEmpty()) store->setString(kStampsKey, stamps);
    // Set as on a machine where a folder was chosen. machineKeysNeverTravel checks that
    // collectDocument leaves this key out.
    store->setString(kFolderKey, "/somewhere/on/this/machine");
    OwnFile file = buildOwnFile(store->snapshot(), DocumentFields(), machine, now, "1.1.2");
    // QVERIFY cannot be used here: on failure it expands to a plain `return;`, which does not
    // compile in a function that returns a value. Ending the program also keeps a later test from
    // working on empty bytes.
    if (!file.error.isEmpty()) qFatal("build failed: %s", qPrintable(file.error));
    return file.bytes;
}

// A failed check in here leaves only this helper. The calling test is marked as failed but runs
// on, so its later checks may fail as a consequence. The file is closed when `file` goes out of
// scope, so the bytes are on disk for the reader afterwards.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Encodes any document as a save file without adding a sync header, which lets a test make files
// that buildOwnFile would not write: no header, a newer format, a header with a missing field. The
// view points into `text`, so that string has to live until the encoding is done.
QByteArray plainFile(const Json& document) {
    const std::string text = document.dump();
    return encodeSaveFile(QByteArrayView(text.data(), qsizetype(text.size())), false);
}

// The way back from a file's bytes to its document. Tests use it both to inspect what buildOwnFile
// wrote and to get a valid document that they then alter before planMerge sees it.
Json documentOf(const QByteArray& bytes) {
    auto text = decodeSaveFile(bytes);
    if (!text) qFatal("not a save file");
    return Json::parse(text->toStdString());
}

// Stamps and the set of games with storage are given separately, so a test can describe a game
// with either one alone. `seen` stays empty, which makes the next planMerge a first look at the
// other machine.
LocalView localView(const Stamps& stamps, QStringList withStorage = {}) {
    LocalView local;
    local.stamps = stamps;
    for (const QString& id : withStorage)
        local.gamesWithStorage.insert(id);
    local.gameDir = "/opt/mosslight";
    return local;
}

} // namespace

// Qt Test runs each private slot as a test of its own, and a slot ending in _data supplies the
// rows for the slot of the same name. Tests that touch the disk make their own temporary
// directory, so they do not depend on the order they run in.
class TestSyncFolder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void filesInTheFolderAreToldApart_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        // QFETCH needs the exact type of the column, so the enum is cast to int here and again at
        // the comparison.
        QTest::newRow("ours") << "alpha.mox" << int(FileKind::Own);
        // Case must not matter for our own name, or this machine would take its own file for
        // another machine's and merge it with itself.
        QTest::newRow("ours in other case") << "ALPHA.mox" << int(FileKind::Own);
        QTest::newRow("another machine") << "beta-laptop.mox" << int(FileKind::Machine);
        QTest::newRow("a machine named in Chinese") << "书房电脑.mox" << int(FileKind::Machine);
        QTest::newRow("Syncthing") << "beta.sync-conflict-20270104-123456-ABCDEFG.mox"
                                   << int(FileKind::ConflictCopy);
        // A conflict copy of our own file is still a conflict copy. The marker in the name counts
        // before the match with "alpha".
        QTest::newRow("Syncthing, of ours")
            << "alpha.sync-conflict-20270104-123456-ABCDEFG.mox" << int(FileKind::ConflictCopy);
        QTest::newRow("Dropbox") << "beta (conflicted copy 2027-01-04).mox" << int(FileKind::ConflictCopy);
        QTest::newRow("Nextcloud") << "beta-conflict-2027-01-04.mox" << int(FileKind::ConflictCopy);
        QTest::newRow("case conflict") << "beta (Case Conflict).mox" << int(FileKind::ConflictCopy);
        // The extension alone does not make a machine's file: this name ends in .mox but carries
        // neither a known conflict marker nor the form of a machine's name.
        QTest::newRow("a copy") << "beta (1).mox" << int(FileKind::NotOurs);
        // Here .mox is not the end of the name, so a half-written temporary file is not picked up
        // as beta's.
        QTest::newRow("a temporary file") << "beta.mox.Xq1234" << int(FileKind::NotOurs);
        QTest::newRow("another file") << "notes.txt" << int(FileKind::NotOurs);
    }
    void filesInTheFolderAreToldApart() {
        QFETCH(QString, name);
        QFETCH(int, kind);
        QCOMPARE(int(classify(name, fileNameFor("alpha"))), kind);
    }

    void machineNamesMakeSafeFileNames() {
        QCOMPARE(fileNameFor("beta"), QString("beta.mox"));
        // Each dot and slash turns into one underscore: the six characters of "../../" give six,
        // and the slash before "passwd" one more. No path separator is left, so the name cannot
        // lead out of the folder.
        QCOMPARE(fileNameFor("../../etc/passwd"), QString("______etc_passwd.mox"));
        QCOMPARE(fileNameFor("my pc:1"), QString("my_pc_1.mox"));
        // A name of nothing but spaces would leave no usable file name, so a fixed one takes its
        // place.
        QCOMPARE(fileNameFor("  "), QString("machine.mox"));
        // What fileNameFor makes, here a_b_c.mox, has to be accepted by classify, or other
        // machines would pass over the file.
        QCOMPARE(classify(fileNameFor("a/b c"), fileNameFor("x")), FileKind::Machine);
    }

    // Each member is JSON source text. A fitting value is a JSON string whose content is itself
    // JSON, hence the double escaping: the outer quotes make the string, the inner ones belong to
    // the stamps.
    void stampsAreCheckedOnImport_data() {
        QTest::addColumn<QString>("member");
        QTest::addColumn<bool>("fits");
        QTest::newRow("stamps")
            << "\"{\\\"7\\\":{\\\"at\\\":5,\\\"machine\\\":\\\"a\\\",\\\"digest\\\":\\\"x\\\"}}\"" << true;
        // The digest may be missing: a collection stamps a game without one, and buildOwnFile
        // fills it in later.
        QTest::newRow("no digest") << "\"{\\\"7\\\":{\\\"at\\\":5,\\\"machine\\\":\\\"a\\\"}}\"" << true;
        QTest::newRow("none") << "\"{}\"" << true;
        // The same stamps as a plain object are refused, since the member has to be text.
        QTest::newRow("not a text") << "{\"7\":{\"at\":5,\"machine\":\"a\"}}" << false;
        QTest::newRow("text not JSON") << "\"{\"" << false;
        QTest::newRow("time a text") << "\"{\\\"7\\\":{\\\"at\\\":\\\"5\\\",\\\"machine\\\":\\\"a\\\"}}\""
                                     << false;
        QTest::newRow("no machine") << "\"{\\\"7\\\":{\\\"at\\\":5}}\"" << false;
        QTest::newRow("a list") << "\"[1]\"" << false;
    }
    void stampsAreCheckedOnImport() {
        QFETCH(QString, member);
        QFETCH(bool, fits);
        const Json value = Json::parse(member.toStdString());
        // checkStampsMember returns a problem or nothing, so an empty result means that the value
        // fits.
        QCOMPARE(!checkStampsMember(value).has_value(), fits);
        // The import refuses the whole document for it.
        Json document = {{"progressStamps", value}, {"theme", "dark"}};
        const auto planned = planImport(document, DocumentFields(), "/opt/m", {"default", "dark"});
        QCOMPARE(std::holds_alternative<ImportPlan>(planned), fits);
    }

    void machineKeysNeverTravel() {
        QTemporaryDir dir;
        auto store = openStore(dir);
        store->setString(kFolderKey, "/home/me/Sync");
        store->setString(kStateKey, "{}");
        store->setString(progress::kMachineKey, "alpha");
        store->setString(kStampsKey, "{\"7\":{\"at\":5,\"machine\":\"alpha\"}}");
        const Json document = collectDocument(store.get(), DocumentFields());
        QVERIFY(!document.contains(kFolderKey));
        QVERIFY(!document.contains(kStateKey));
        QVERIFY(!document.contains(progress::kMachineKey.toStdString()));
        QVERIFY(document.contains(kStampsKey));
        // An import keeps this machine's keys and takes the stamps the file brings.
        Json incoming = document;
        // collectDocument would not write this key, so it is put in by hand to show that an import
        // ignores it even when a file does bring it.
        incoming[kFolderKey] = "/elsewhere";
        incoming[kStampsKey] = "{\"8\":{\"at\":9,\"machine\":\"beta\"}}";
        auto planned = planImport(incoming, DocumentFields(), "/opt/m", {"default"});
        QVERIFY(std::holds_alternative<ImportPlan>(planned));
        QString error;
        QVERIFY2(writeImport(
                     *store, std::get<ImportPlan>(planned), [] { return true; }, &error),
                 qPrintable(error));
        // The two keys behave in opposite ways: the folder is still the local one, while the
        // stamps are replaced as a whole, so game 7 is gone and only game 8 remains.
        QCOMPARE(store->getString(kFolderKey), QString("/home/me/Sync"));
        QCOMPARE(store->getString(kStampsKey), QString("{\"8\":{\"at\":9,\"machine\":\"beta\"}}"));
    }

    void ownFileKeepsTheStampsInStep() {
        QTemporaryDir dir;
        auto store = openStore(dir);
        store->setString("localStorageCache", "{\"7\":{\"k\":\"1\"},\"8\":{\"k\":\"2\"}}");
        // 7 changed here by a collection (no digest yet); 8 has no stamp; 9 had storage once.
        store->setString(kStampsKey, "{\"7\":{\"at\":500,\"machine\":\"alpha\"},\"9\":{\"at\":400,"
                                     "\"machine\":\"alpha\",\"digest\":\"d\"}}");
        // The fourth argument is the time of writing. It is given to a game only when its storage
        // is found to differ from its stamp's digest, as with 9 below.
        OwnFile first = buildOwnFile(store->snapshot(), DocumentFields(), "alpha", 1000, "1.1.2");
        QVERIFY(first.error.isEmpty());
        QCOMPARE(first.stamps["7"].at, qint64(500)); // the collection's time stays
        QVERIFY(!first.stamps["7"].digest.isEmpty());
        QCOMPARE(first.stamps["8"].at, qint64(0)); // a time not known: older than any known change
        // Game 9 has a digest on record but no storage any more. That is a change, so it gets the
        // no-storage mark and the time of this write, which lets the clearing reach other
        // machines.
        QCOMPARE(first.stamps["9"].digest, kNoStorage);
        QCOMPARE(first.stamps["9"].at, qint64(1000));
        const Json document = documentOf(first.bytes);
        QVERIFY(document.begin().key() == std::string(kHeaderMember));
        QVERIFY(document[kHeaderMember]["machine"] == Json("alpha"));
        QVERIFY(document["localStorageCache"]["7"] == Json({{"k", "1"}}));
        QVERIFY(!document.contains(kFolderKey));
        QCOMPARE(decodeStamps(QString::fromStdString(document[kStampsKey].get<std::string>()))->value("7").at,
                 qint64(500));

        // Unchanged: the same content (the header's time is not part of it).
        store->setString(kStampsKey, encodeStamps(first.stamps));
        // buildOwnFile works on a snapshot and hands the new stamps back, so they had to be stored
        // first. Otherwise game 9 would still carry its old digest, be stamped again at 2000, and
        // the content would differ.
        OwnFile again = buildOwnFile(store->snapshot(), DocumentFields(), "alpha", 2000, "1.1.2");
        QCOMPARE(again.contentHash, first.contentHash);
        QVERIFY(again.bytes != first.bytes);
        // A change that came another way than a collection (a restore) is stamped when it is written.
        store->setString("localStorageCache", "{\"7\":{\"k\":\"restored\"},\"8\":{\"k\":\"2\"}}");
        OwnFile changed = buildOwnFile(store->snapshot(), DocumentFields(), "alpha", 3000, "1.1.2");
        QVERIFY(changed.contentHash != first.contentHash);
        // The stored digest of game 7 belongs to the old value "1", so "restored" counts as a
        // change at 3000. Game 8 still matches its digest and keeps time 0.
        QCOMPARE(changed.stamps["7"].at, qint64(3000));
        QCOMPARE(changed.stamps["8"].at, qint64(0));
    }

    void machineFilesAreReadOnlyWhole_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("outcome");
        const QByteArray good = machineFile("beta", {{"7", {{"k", "1"}}}});
        QTest::newRow("whole") << good << int(ReadFile::Outcome::Ready);
        // Even a few missing bytes at the end must give Damaged, since a sync tool may deliver a
        // file in part.
        QTest::newRow("cut short") << good.left(good.size() - 7) << int(ReadFile::Outcome::Damaged);
        QTest::newRow("cut after the header") << good.left(90) << int(ReadFile::Outcome::Damaged);
        QTest::newRow("garbage") << QByteArray("\x01\x02 not a save file at all")
                                 << int(ReadFile::Outcome::Damaged);
        QTest::newRow("garbage text")
            << QByteArray("MOX0|{this is not json") << int(ReadFile::Outcome::Damaged);
        QTest::newRow("empty") << QByteArray() << int(ReadFile::Outcome::Damaged);
        // This one decodes without trouble but has no header member, so it is an ordinary save
        // file and not a broken sync file.
        QTest::newRow("a save file, no header")
            << plainFile({{"theme", "dark"}}) << int(ReadFile::Outcome::NotSyncFile);
        // A higher format number is told apart from damage, so that the user can be told which
        // program version wrote the file.
        QTest::newRow("a newer format")
            << plainFile(
                   {{kHeaderMember,
                     {{"format", kFormat + 1}, {"machine", "beta"}, {"writtenAt", 5}, {"version", "9.0"}}}})
            << int(ReadFile::Outcome::Newer);
        // The header is there with the right format but does not say whose file it is. That makes
        // it Damaged, not NotSyncFile.
        QTest::newRow("a header without machine")
            << plainFile({{kHeaderMember, {{"format", kFormat}, {"writtenAt", 5}}}})
            << int(ReadFile::Outcome::Damaged);
    }
    void machineFilesAreReadOnlyWhole() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, outcome);
        QTemporaryDir dir;
        const QString path = dir.filePath("beta.mox");
        writeFile(path, bytes);
        // Zero means no waiting to see whether the file still changes; nothing else writes to it
        // here.
        const ReadFile read = readMachineFile(path, 0);
        QCOMPARE(int(read.outcome), outcome);
        if (read.outcome == ReadFile::Outcome::Ready) {
            QCOMPARE(read.machine, QString("beta"));
            QVERIFY(read.document["localStorageCache"]["7"]["k"] == Json("1"));
        }
        if (read.outcome == ReadFile::Outcome::Newer) QVERIFY(read.detail.contains("9.0"));
    }

    void aFileStillGrowingIsNotTaken() {
        QTemporaryDir dir;
        const QString path = dir.filePath("beta.mox");
        const QByteArray good = machineFile("beta", {{"7", {{"k", "1"}}}});
        writeFile(path, good);
        // A sync tool writes the file again while it is being looked at.
        std::atomic<bool> done{false};
        // The append comes about 50 ms after the start, inside the 300 given to readMachineFile
        // below, so the file grows between its looks. The lambda holds references to locals and
        // has to finish before they go.
        std::thread writer([&] {
            QThread::msleep(50);
            QFile file(path);
            if (file.open(QIODevice::WriteOnly | QIODevice::Append)) file.write(" ");
            done = true;
        });
        const ReadFile read = readMachineFile(path, 300);
        // Joined before the check, because a failing QCOMPARE returns at once and destroying a
        // thread that is still joinable terminates the program.
        writer.join();
        QCOMPARE(int(read.outcome), int(ReadFile::Outcome::Unstable));
    }

    void anAbortedWriteLeavesTheOldFileWhole() {
        QTemporaryDir dir;
        const QString path = dir.filePath("alpha.mox");
        // An empty string means success; anything else is the error text.
        QVERIFY(writeAtomically(path, "old whole file").isEmpty());
        bool reachedCommit = false;
        // Stands for the program being killed after writing and before the rename.
        const QString error = writeAtomically(path, QByteArray(100000, 'x'), [&] {
            // Returning false from this callback stops the write just before the new content would
            // replace the old. The flag proves that the write got that far and did not fail
            // earlier.
            reachedCommit = true;
            return false;
        });
        QVERIFY(reachedCommit);
        QVERIFY(!error.isEmpty());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("old whole file"));
        // Nothing else is left in the folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"alpha.mox"});
    }

    // `localStamps` empty means that game 7 is unknown here. `seenBefore` gives the local view a
    // record of an earlier merge, and `theirBase` is JSON text spliced into beta's stamp. `taken`
    // and `lost` are the numbers of entries expected in the plan.
    void theNewerChangeWinsAndAConcurrentLoserIsKept_data() {
        QTest::addColumn<QString>("localStamps");
        QTest::addColumn<bool>("seenBefore");
        QTest::addColumn<int>("taken");
        QTest::addColumn<bool>("concurrent");
        QTest::addColumn<int>("lost");
        QTest::addColumn<QString>("theirBase");
        // The other file holds game 7 changed at 2000 on beta.
        QTest::newRow("never held here") << "" << false << 1 << false << 0 << "";
        // Ours is still at 1000, just as the last merge saw it, so only beta has changed and
        // nothing of ours is overridden unseen.
        QTest::newRow("ours older, unchanged since the last look")
            << "{\"7\":{\"at\":1000,\"machine\":\"alpha\"}}" << true << 1 << false << 0 << "";
        // Both sides moved on since the last look, ours from 1000 to 1500 and theirs to 2000.
        // Theirs is newer and wins, but the entry is marked concurrent because a change made here
        // is displaced.
        QTest::newRow("ours older, changed since")
            << "{\"7\":{\"at\":1500,\"machine\":\"alpha\"}}" << true << 1 << true << 0 << "";
        // Ours at 3000 beats 2000, so nothing is taken. Their change was made without knowledge of
        // ours and is reported as lost instead of vanishing.
        QTest::newRow("ours newer, changed since")
            << "{\"7\":{\"at\":3000,\"machine\":\"alpha\"}}" << true << 0 << false << 1 << "";
        QTest::newRow("the same change")
            << "{\"7\":{\"at\":2000,\"machine\":\"beta\"}}" << true << 0 << false << 0 << "";
        // With no earlier look, the base decides: ours was made on top of (2000, beta), which is
        // exactly their stamp, so their change is already contained in ours.
        QTest::newRow("ours made on theirs, first look")
            << "{\"7\":{\"at\":3000,\"machine\":\"alpha\",\"base\":[2000,\"beta\"]}}" << false << 0 << false
            << 0 << "";
        QTest::newRow("theirs made on ours, first look")
            << "{\"7\":{\"at\":1500,\"machine\":\"alpha\"}}" << false << 1 << false << 0
            << ",\"base\":[1500,\"alpha\"]";
        // Neither stamp names the other as its base and there is no earlier look, so the two
        // changes have to be treated as concurrent.
        QTest::newRow("first look, both hold it")
            << "{\"7\":{\"at\":1500,\"machine\":\"alpha\"}}" << false << 1 << true << 0 << "";
    }
    void theNewerChangeWinsAndAConcurrentLoserIsKept() {
        QFETCH(QString, localStamps);
        QFETCH(bool, seenBefore);
        QFETCH(int, taken);
        QFETCH(bool, concurrent);
        QFETCH(int, lost);
        QFETCH(QString, theirBase);
        const Json document =
            documentOf(machineFile("beta", {{"7", {{"k", "theirs"}}}},
                                   "{\"7\":{\"at\":2000,\"machine\":\"beta\"" + theirBase + "}}"));
        const Stamps stamps = localStamps.isEmpty() ? Stamps() : *decodeStamps(localStamps);
        LocalView local = localView(stamps, localStamps.isEmpty() ? QStringList() : QStringList{"7"});
        // The first stamp of the pair is beta's and the second our own, both at 1000. Beta's 2000
        // is therefore always new, and ours counts as changed when it is not (1000, alpha).
        if (seenBefore)
            local.seen.games.insert("7", {Stamp{1000, "beta", {}, 0, {}}, Stamp{1000, "alpha", {}, 0, {}}});
        auto planned = planMerge(document, local, 5000);
        QVERIFY(std::holds_alternative<MergePlan>(planned));
        const MergePlan& plan = std::get<MergePlan>(planned);
        QCOMPARE(plan.machine, QString("beta"));
        QCOMPARE(int(plan.taken.size()), taken);
        QCOMPARE(int(plan.lost.size()), lost);
        if (taken) {
            QCOMPARE(plan.taken[0].concurrent, concurrent);
            QVERIFY(plan.taken[0].storage == Json({{"k", "theirs"}}));
            QCOMPARE(plan.taken[0].stamp.at, qint64(2000));
        }
        if (lost) QVERIFY(plan.lost[0].storage == Json({{"k", "theirs"}}));
        // What the merge saw, so that the next one does not count the same change again.
        QVERIFY(plan.seen.games.value("7").remote.sameChange(Stamp{2000, "beta", {}, 0, {}}));
        // Acts as the caller would after applying the plan: it keeps `seen` and adopts the stamp
        // of a taken game. The same document must then plan nothing. Without `seen`, the row with
        // ours at 3000 would report the same loss at every look.
        LocalView next = local;
        next.seen = plan.seen;
        if (taken) next.stamps.insert("7", plan.taken[0].stamp);
        const auto again = planMerge(document, next, 6000);
        QVERIFY(std::get<MergePlan>(again).taken.empty());
        QVERIFY(std::get<MergePlan>(again).lost.empty());
    }

    // Beta holds a stamp for game 7 but no storage. Its 2000 is newer than our 1000, so the game
    // is taken with null storage, which stands for clearing it here.
    void aClearTravels() {
        Json document = documentOf(machineFile(
            "beta", Json::object(), "{\"7\":{\"at\":2000,\"machine\":\"beta\",\"digest\":\"-\"}}"));
        auto planned = planMerge(
            document, localView(*decodeStamps("{\"7\":{\"at\":1000,\"machine\":\"alpha\"}}"), {"7"}), 5000);
        const MergePlan& plan = std::get<MergePlan>(planned);
        QCOMPARE(int(plan.taken.size()), 1);
        QVERIFY(plan.taken[0].storage.is_null());
    }

    void aMergeJoinsWhatIsJoined() {
        Json document = documentOf(machineFile("beta", Json::object()));
        // A brace list of plain strings becomes a JSON array, while the list of pairs on the next
        // line becomes an object.
        document["favorites"] = {"7", "9"};
        document["gameNotes"] = {{"7", "boss at level 4"}, {"8", "mine"}, {"10", ""}};
        document["playHistory"] = {{"sessions", {{"7", 100, 200, 90}}}};
        document["theme"] = "dark";
        LocalView local = localView({});
        local.favorites.insert("9");
        local.gamesWithNotes.insert("8");
        const MergePlan plan = std::get<MergePlan>(planMerge(document, local, 5000));
        // Game 9 is a favourite here already, so only 7 is new. Of the notes only 7 is added: 8
        // has a note of its own here, which is not replaced, and the note for 10 is empty.
        QCOMPARE(plan.newFavorites, QStringList{"7"});
        QCOMPARE(int(plan.newNotes.size()), 1);
        QCOMPARE(plan.newNotes[0].first, QString("7"));
        QCOMPARE(int(plan.sessions.size()), 1);
    }

    void aDocumentThatDoesNotFitChangesNothing_data() {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("value");
        QTest::newRow("storage not an object") << "localStorageCache"
                                               << "[1]";
        QTest::newRow("a game's storage not an object") << "localStorageCache"
                                                        << "{\"7\":\"x\"}";
        QTest::newRow("stamps damaged") << "progressStamps"
                                        << "\"{\\\"7\\\":1}\"";
        QTest::newRow("favourites not texts") << "favorites"
                                              << "[1]";
        QTest::newRow("notes not an object") << "gameNotes"
                                             << "\"x\"";
        QTest::newRow("history damaged") << "playHistory"
                                         << "{\"sessions\":[[\"7\",\"x\"]]}";
    }
    // Starts from a valid file and swaps one member for a bad value. planMerge must then return a
    // text instead of a plan, even though the rest, such as the storage of game 8 where it is not
    // the member replaced, would fit. A plan is made whole or not at all.
    void aDocumentThatDoesNotFitChangesNothing() {
        QFETCH(QString, member);
        QFETCH(QString, value);
        Json document = documentOf(machineFile("beta", {{"8", {{"k", "1"}}}}));
        document[member.toStdString()] = Json::parse(value.toStdString());
        QVERIFY(std::holds_alternative<QString>(planMerge(document, localView({}), 5000)));
    }
};

// Runs on QCoreApplication, so no display is needed. The .moc include below is required because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestSyncFolder)
#include "test_sync_folder.moc"
