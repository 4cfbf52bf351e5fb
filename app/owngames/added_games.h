#pragma once

// The player's own games: web games added by address, folder or archive. The list (name, source,
// category, icon, network switch) is kept in the store under kStoreKey as JSON text, and travels in
// save files as the member of the same name; a game's files live in `<save-data>/games/<id>/` and
// its progress in the launcher's copy of web storage like any game's. Nothing here needs widgets.

#include "catalog/game_catalog.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace owngames {

// The store key and the save-file member of the list.
extern const QString kStoreKey;
// The category chip the player's own games may go to; shown only while there are added games.
extern const QString kCategoryId;
// The program's own scheme: `mosslight://<id>/<page>` serves the files of an added game, each game
// on an origin of its own.
extern const QString kScheme;

enum class SourceKind { Address, Folder, Archive };

struct AddedGame {
    // "own-" followed by lowercase hex digits: usable as a host name, a folder and a store id.
    QString id;
    QString name;
    SourceKind kind = SourceKind::Address;
    // The address (Address), or the folder or archive it was taken from (shown when its files are
    // missing and the player is asked for them again).
    QString source;
    // The page to open inside the game's folder, "/"-separated; "" for an address.
    QString page;
    // A category of the catalog ("puzzle", ...) or kCategoryId.
    QString category;
    // "tile" (its initial on a colour from its name), "screen" (taken from its page at its first
    // load: an address game's own icon, `<id>-page.png` in the pictures folder, else a picture of
    // its first screen, `<id>-screen.png`), "picture:<file>" (a picture of
    // the player's choice in the pictures folder) or "file:<path>" (an icon file of the game's own,
    // inside its folder). Pictures do not travel: on another machine a missing one shows the tile
    // ("screen" is taken again).
    QString icon = QStringLiteral("tile");
    // The game may load from the network (fonts, scripts); pages of its own folder always load.
    bool network = true;
    // Seconds since 1970 UTC.
    qint64 addedAt = 0;
    // The name was proposed, not typed: an address game takes its page's title at its first load.
    bool nameFromPage = false;
    // When the entry was last edited (name, category, icon, network), in milliseconds since 1970
    // UTC; 0: not since it was added. Of two machines' copies of an entry the later edit is kept.
    qint64 changedAt = 0;
    // The time the entry's last edit or its addition was made, in milliseconds.
    qint64 editedAtMs() const { return changedAt > 0 ? changedAt : addedAt * 1000; }

    bool hasFiles() const { return kind != SourceKind::Address; }
    bool operator==(const AddedGame&) const = default;
};

QString sourceKindId(SourceKind kind);
std::optional<SourceKind> sourceKindFromId(const QString& id);

// The list as the store and the save file keep it.
QString encode(const QList<AddedGame>& games);
// The stored or imported text: the list, or why it is refused (naming the entry). Unknown members
// of an entry are passed over (a newer program's additions).
std::variant<QList<AddedGame>, QString> decode(const QString& text);
// The first problem of one entry, or "" when it is sound.
QString problemOf(const AddedGame& game);

// A fresh id none of `taken` has.
QString newGameId(const QList<AddedGame>& taken);

// The folder of a game's files and the folder of the added games' pictures, below save data.
QString filesFolder(const QString& saveDataDir, const QString& id);
QString picturesFolder(const QString& saveDataDir);
// Where an address game's own icon, as its page showed it, is kept.
QString pageIconPath(const QString& saveDataDir, const QString& id);
// The picture the card shows: the game's own icon file, the taken or chosen picture, else its tile.
QString iconPath(const AddedGame& game, const QString& saveDataDir);
// The address the game is opened at.
QString pageAddress(const AddedGame& game);
// Whether a folder or archive game's page is on disk.
bool filesPresent(const AddedGame& game, const QString& saveDataDir);

// The game as an entry of the grid, after the catalog's.
Game toGame(const AddedGame& game, const QString& saveDataDir);

// Writes the tile picture of `game` when it is missing (every game has one to fall back on).
void ensureTile(const AddedGame& game, const QString& saveDataDir);

// The tile of a game without a picture: the initial of its name on a colour from its name.
QColor tileColor(const QString& name);
QImage initialTile(const QString& name, int side);

// What the dialog proposes for a folder of files: the page's <title>, or "" without one.
QString pageTitle(const QByteArray& html);
// The game's own icon inside `folder` (favicon, apple-touch-icon, icon.png, or a <link rel="icon">
// of the page that names a file of the folder), as a path relative to it; "" when none.
QString findOwnIcon(const QString& folder, const QString& page);
// An address the dialog can add: http or https with a host.
bool isGameAddress(const QString& text);

// A removed game whose progress was kept. Its progress, play history and notes stay under its id;
// a game added later from the same source takes that id again and so finds them. The list is kept
// in the store under kKeptStoreKey as JSON text (and so travels in save files as that member).
extern const QString kKeptStoreKey;
struct KeptGame {
    QString id;
    // sourceKey() of the removed game.
    QString key;
    // It was a favourite: it is one again when it comes back.
    bool favorite = false;
    bool operator==(const KeptGame&) const = default;
};
// What tells that a game added now is the one removed before: for an address the address itself
// (scheme and host in lower case, the default port, the fragment and a closing "/" left out); for a
// folder or archive its file name (without the archive's extension, in lower case, so that a game's
// download and the folder unpacked from it are the same game) and the page inside it.
QString sourceKey(const AddedGame& game);
QString encodeKept(const QList<KeptGame>& kept);
// The stored or imported text, or why it is refused.
std::variant<QList<KeptGame>, QString> decodeKept(const QString& text);

} // namespace owngames
