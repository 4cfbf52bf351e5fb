/*
 * Turns the list of added games into JSON text and back, and derives from an entry what the
 * program shows and opens: folders, page address, icon path, grid entry, and a key that recognises
 * the same source later. decode() passes each entry through problemOf(), and the path functions
 * then build on its fields without testing them again, so an entry made elsewhere needs the same
 * check first. iconPath() may name a tile that is not drawn yet; ensureTile() is what writes it.
 */
#include "owngames/added_games.h"

#include "common/json_object.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QPainter>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocumentFragment>
#include <QUrl>

#include <cstring>

namespace owngames {

const QString kStoreKey = QStringLiteral("addedGames");
const QString kCategoryId = QStringLiteral("mygames");
const QString kScheme = QStringLiteral("mosslight");
const QString kKeptStoreKey = QStringLiteral("keptAddedGames");

namespace {

// Counted as QString::size() counts, in UTF-16 units: an emoji outside the basic plane takes two.
constexpr int kMaxNameLength = 200;
constexpr int kMaxPathLength = 1000;

// The id goes unchanged into a folder name and a host name. Upper-case digits are refused because
// QUrl puts hosts in lower case, and the host would then no longer equal the id.
const QRegularExpression& idPattern() {
    static const QRegularExpression pattern(QStringLiteral("^own-[0-9a-f]{4,32}$"));
    return pattern;
}

const QRegularExpression& categoryPattern() {
    static const QRegularExpression pattern(QStringLiteral("^[a-z_]{1,32}$"));
    return pattern;
}

// A path inside a game's folder: relative, "/"-separated, no "." or ".." step, nothing that an
// address or Windows would read as a drive or a scheme.
bool isInsidePath(const QString& path) {
    if (path.isEmpty() || path.size() > kMaxPathLength) return false;
    if (path.contains(QLatin1Char('\\')) || path.contains(QLatin1Char(':')) || path.contains(QChar(0)))
        return false;
    if (path.startsWith(QLatin1Char('/'))) return false;
    // Empty steps are kept by this split on purpose: "a//b" and "a/" fail on one, while
    // "levels/1.html" passes.
    for (const QString& step : path.split(QLatin1Char('/'))) {
        if (step.isEmpty() || step == QLatin1String(".") || step == QLatin1String("..")) return false;
    }
    return true;
}

// A missing member and one of another type both give an empty text. Callers that must report the
// difference look first, as decode() does; decodeKept() lets its own checks refuse the empty text.
QString textOf(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return QString();
    return QString::fromStdString(it->get<std::string>());
}

// The tile is named for the name it shows: a renamed game gets a tile of its new initial.
QString tileFileName(const AddedGame& game) {
    // The first eight hex digits stand for four bytes of the digest, enough to tell one game's
    // names apart; the id in front keeps two games of the same name from sharing a file.
    const QByteArray digest = QCryptographicHash::hash(game.name.toUtf8(), QCryptographicHash::Md5).toHex();
    return game.id + QStringLiteral("-tile-") + QString::fromLatin1(digest.left(8)) + QStringLiteral(".png");
}

} // namespace

QString sourceKindId(SourceKind kind) {
    switch (kind) {
    case SourceKind::Address:
        return QStringLiteral("address");
    case SourceKind::Folder:
        return QStringLiteral("folder");
    case SourceKind::Archive:
        return QStringLiteral("archive");
    }
    return QString();
}

// Runs sourceKindId() over the kinds and compares, so the names are written down once. A new kind
// must join this list too, or decode() refuses the entries that encode() wrote with it.
std::optional<SourceKind> sourceKindFromId(const QString& id) {
    for (SourceKind kind : {SourceKind::Address, SourceKind::Folder, SourceKind::Archive})
        if (sourceKindId(kind) == id) return kind;
    return std::nullopt;
}

bool isGameAddress(const QString& text) {
    // StrictMode rejects malformed text instead of repairing it. Blanks around the address are
    // forgiven here, which is why pageAddress() and sourceKey() trim the source again.
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    return url.isValid() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
           !url.host().isEmpty();
}

// Stops at the first failure and returns a text without the entry's position, which decode() puts
// in front. The checks on id, page and icon are what keep later path building inside the save
// folder's own subfolders.
QString problemOf(const AddedGame& game) {
    if (!idPattern().match(game.id).hasMatch())
        return QStringLiteral("the id \"%1\" is not a game id").arg(game.id);
    if (game.name.trimmed().isEmpty() || game.name.size() > kMaxNameLength)
        return QStringLiteral("no usable name");
    // Only the form is checked, so an unknown name such as "foo" passes; "online" and names like
    // "online_new" are refused, but "onlinegames" is not.
    if (!categoryPattern().match(game.category).hasMatch() || game.category == QLatin1String("online") ||
        game.category.startsWith(QLatin1String("online_")))
        return QStringLiteral("the category \"%1\" is not one of the local ones").arg(game.category);
    if (game.kind == SourceKind::Address) {
        if (!isGameAddress(game.source)) return QStringLiteral("the address is not an http or https address");
        if (!game.page.isEmpty()) return QStringLiteral("an address game has no page of its own");
    } else {
        // An empty page fails here as well, so a folder or archive game has a page to open.
        if (!isInsidePath(game.page))
            return QStringLiteral("the page \"%1\" is not inside its folder").arg(game.page);
        if (game.source.size() > kMaxPathLength) return QStringLiteral("the source is too long");
    }
    const QString& icon = game.icon;
    if (icon.startsWith(QLatin1String("file:"))) {
        // mid(5) drops "file:". An address game has no folder, so it cannot have an icon of this
        // kind.
        if (!game.hasFiles() || !isInsidePath(icon.mid(5)))
            return QStringLiteral("the icon \"%1\" is not a file of the game").arg(icon);
    } else if (icon.startsWith(QLatin1String("picture:"))) {
        // A bare file name with no separator, such as "own-12ab-a1.png", so the picture stays
        // directly in the pictures folder.
        static const QRegularExpression pictureName(
            QStringLiteral("^own-[0-9a-f]{4,32}-[0-9a-z]{1,16}\\.png$"));
        if (!pictureName.match(icon.mid(8)).hasMatch())
            return QStringLiteral("the icon \"%1\" is not a picture of the program's").arg(icon);
    } else if (icon != QLatin1String("tile") && icon != QLatin1String("screen")) {
        return QStringLiteral("the icon \"%1\" is not a kind of icon").arg(icon);
    }
    if (game.addedAt < 0) return QStringLiteral("the date added is before 1970");
    return QString();
}

QString encode(const QList<AddedGame>& games) {
    Json list = Json::array();
    for (const AddedGame& game : games) {
        Json entry = Json::object();
        entry["id"] = game.id.toStdString();
        entry["name"] = game.name.toStdString();
        entry["kind"] = sourceKindId(game.kind).toStdString();
        entry["source"] = game.source.toStdString();
        // An address game gets no "page" member; decode() then leaves the field empty, as
        // problemOf() demands for that kind.
        if (game.hasFiles()) entry["page"] = game.page.toStdString();
        entry["category"] = game.category.toStdString();
        entry["icon"] = game.icon.toStdString();
        entry["network"] = game.network;
        entry["addedAt"] = game.addedAt;
        // Written only when it differs from the default in AddedGame, which decode() leaves
        // standing when the member is absent. The same goes for changedAt, where 0 means no edit.
        if (game.nameFromPage) entry["nameFromPage"] = true;
        if (game.changedAt > 0) entry["changedAt"] = game.changedAt;
        list.push_back(std::move(entry));
    }
    return QString::fromStdString(compactJson(list));
}

// All or nothing: the first bad entry ends the reading with a message, and the entries read before
// it are dropped. An empty array is a valid, empty list.
std::variant<QList<AddedGame>, QString> decode(const QString& text) {
    const auto json = parseJson(text.toStdString(), 8);
    if (!json || !json->is_array()) return QStringLiteral("not a list of games");
    QList<AddedGame> games;
    QSet<QString> ids;
    for (size_t i = 0; i < json->size(); ++i) {
        const Json& entry = (*json)[i];
        // Counted from 1 for the reader, so the entry at index 0 is reported as "game 1".
        const QString where = QStringLiteral("game %1: ").arg(i + 1);
        if (!entry.is_object()) return where + QStringLiteral("not an object");
        // These members must be present as texts; the ones looked up further down are optional,
        // and are refused only when present with the wrong type.
        for (const char* key : {"id", "name", "kind", "source", "category", "icon"}) {
            const auto it = entry.find(key);
            if (it == entry.end() || !it->is_string())
                return where + QStringLiteral("\"%1\" is missing or not a text").arg(QLatin1String(key));
        }
        AddedGame game;
        game.id = textOf(entry, "id");
        game.name = textOf(entry, "name");
        const auto kind = sourceKindFromId(textOf(entry, "kind"));
        if (!kind) return where + QStringLiteral("\"kind\" is not address, folder or archive");
        game.kind = *kind;
        game.source = textOf(entry, "source");
        if (const auto page = entry.find("page"); page != entry.end()) {
            if (!page->is_string()) return where + QStringLiteral("\"page\" is not a text");
            game.page = QString::fromStdString(page->get<std::string>());
        }
        game.category = textOf(entry, "category");
        game.icon = textOf(entry, "icon");
        if (const auto network = entry.find("network"); network != entry.end()) {
            if (!network->is_boolean()) return where + QStringLiteral("\"network\" is not true or false");
            game.network = network->get<bool>();
        }
        if (const auto added = entry.find("addedAt"); added != entry.end()) {
            if (!added->is_number_integer())
                return where + QStringLiteral("\"addedAt\" is not a whole number");
            game.addedAt = added->get<qint64>();
        }
        if (const auto fromPage = entry.find("nameFromPage"); fromPage != entry.end()) {
            if (!fromPage->is_boolean())
                return where + QStringLiteral("\"nameFromPage\" is not true or false");
            game.nameFromPage = fromPage->get<bool>();
        }
        if (const auto changed = entry.find("changedAt"); changed != entry.end()) {
            if (!changed->is_number_integer() || changed->get<qint64>() < 0)
                return where + QStringLiteral("\"changedAt\" is not a whole number of 0 or more");
            game.changedAt = changed->get<qint64>();
        }
        // Runs once the fields are filled in, because several rules join two of them: kind with
        // page, and kind with icon.
        if (const QString problem = problemOf(game); !problem.isEmpty()) return where + problem;
        if (ids.contains(game.id)) return where + QStringLiteral("the id \"%1\" is taken twice").arg(game.id);
        // The id has to be noted before the move in the next step, which may leave game.id empty.
        ids.insert(game.id);
        games.append(std::move(game));
    }
    return games;
}

QString newGameId(const QList<AddedGame>& taken) {
    QSet<QString> ids;
    for (const AddedGame& game : taken)
        ids.insert(game.id);
    // Draws again on a clash. With 48 random bits a second round is very rare, and the loop ends
    // with the first id that is free.
    for (;;) {
        const quint64 bits = QRandomGenerator::global()->generate64();
        // The mask keeps the low 48 bits, which fit in 12 hex digits; zeros fill up short values,
        // so 0x2a becomes "own-00000000002a". That lies within the 4 to 32 digits idPattern()
        // allows.
        const QString id = QStringLiteral("own-%1").arg(bits & 0xFFFFFFFFFFFFull, 12, 16, QLatin1Char('0'));
        if (!ids.contains(id)) return id;
    }
}

QString filesFolder(const QString& saveDataDir, const QString& id) {
    // The id is joined in as it stands, so it must have matched the id pattern before;
    // requestStarted() tests the host for this reason.
    return QDir(saveDataDir).filePath(QStringLiteral("games/") + id);
}

QString picturesFolder(const QString& saveDataDir) {
    return QDir(saveDataDir).filePath(QStringLiteral("game_icons"));
}

QString pageIconPath(const QString& saveDataDir, const QString& id) {
    return QDir(picturesFolder(saveDataDir)).filePath(id + QStringLiteral("-page.png"));
}

// Each kind of icon is used only if its file exists at this moment; otherwise control falls
// through to the tile. The result can therefore change between calls as pictures appear or vanish.
QString iconPath(const AddedGame& game, const QString& saveDataDir) {
    const QDir pictures(picturesFolder(saveDataDir));
    if (game.icon.startsWith(QLatin1String("file:"))) {
        const QString own = QDir(filesFolder(saveDataDir, game.id)).filePath(game.icon.mid(5));
        if (QFileInfo::exists(own)) return own;
    } else if (game.icon == QLatin1String("screen")) {
        const QString own = pageIconPath(saveDataDir, game.id);
        // The page's own icon counts for address games only and goes before the picture of the
        // first screen.
        if (!game.hasFiles() && QFileInfo::exists(own)) return own;
        const QString picture = pictures.filePath(game.id + QStringLiteral("-screen.png"));
        if (QFileInfo::exists(picture)) return picture;
    } else if (game.icon.startsWith(QLatin1String("picture:"))) {
        const QString picture = pictures.filePath(game.icon.mid(8));
        if (QFileInfo::exists(picture)) return picture;
    }
    // Returned without a look at the disk, as there is nothing further to fall back on.
    return pictures.filePath(tileFileName(game));
}

QString pageAddress(const AddedGame& game) {
    if (game.kind == SourceKind::Address) return game.source.trimmed();
    QStringList steps;
    // Each step is encoded by itself so that the "/" between them survives: "levels/my game.html"
    // ends in "/levels/my%20game.html". A "?" or "#" in a file name is encoded too, and so does
    // not start a query or fragment. The scheme handler decodes the path again.
    for (const QString& step : game.page.split(QLatin1Char('/')))
        steps.append(QString::fromLatin1(QUrl::toPercentEncoding(step)));
    return kScheme + QStringLiteral("://") + game.id + QLatin1Char('/') + steps.join(QLatin1Char('/'));
}

bool filesPresent(const AddedGame& game, const QString& saveDataDir) {
    // An address game has no files that could be missing, so it counts as present.
    if (!game.hasFiles()) return true;
    return QFileInfo(QDir(filesFolder(saveDataDir, game.id)).filePath(game.page)).isFile();
}

Game toGame(const AddedGame& game, const QString& saveDataDir) {
    Game entry;
    entry.id = game.id;
    entry.name = game.name;
    entry.englishName = game.name;
    // For a folder or archive game this is an address of the program's scheme, so it opens only in
    // a profile that has the handler installed.
    entry.url = pageAddress(game);
    entry.category = game.category;
    // Address games are listed as local too, in line with problemOf(), which refuses the online
    // categories.
    entry.isOnline = false;
    entry.icon = iconPath(game, saveDataDir);
    entry.isAdded = true;
    entry.addedAt = game.addedAt;
    return entry;
}

void ensureTile(const AddedGame& game, const QString& saveDataDir) {
    const QString path = QDir(picturesFolder(saveDataDir)).filePath(tileFileName(game));
    // The file name changes with the game's name, so an existing file already shows the right
    // initial and colour, and this can be called repeatedly at little cost.
    if (QFileInfo::exists(path)) return;
    // mkpath() also creates missing parent folders and succeeds when the folder is already there;
    // save() would not create it.
    QDir().mkpath(picturesFolder(saveDataDir));
    initialTile(game.name, 128).save(path, "PNG");
}

QColor tileColor(const QString& name) {
    const QByteArray digest = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5);
    // The casts keep bytes of 0x80 and above from turning negative where char is signed. Bytes
    // 0x01 and 0x90 make 400, and 400 % 360 gives hue 40. The same name gives the same colour on
    // every machine.
    const int hue =
        (static_cast<unsigned char>(digest[0]) << 8 | static_cast<unsigned char>(digest[1])) % 360;
    // Dark enough for white letters on every hue.
    return QColor::fromHsl(hue, 150, 95);
}

// Sizes follow from the side: 128 gives corners of radius 25.6 and a letter of 64 pixels. Outside
// the rounded corners the image stays transparent.
QImage initialTile(const QString& name, int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // No pen while the background is drawn, or it would get an outline; the white pen for the
    // letter is set afterwards.
    p.setPen(Qt::NoPen);
    p.setBrush(tileColor(name));
    p.drawRoundedRect(QRectF(0, 0, side, side), side * 0.2, side * 0.2);
    const QString trimmed = name.trimmed();
    // A character outside the basic plane, such as an emoji, is a surrogate pair, and taking one
    // unit would cut it in half. The blank check comes first because at(0) needs a character to
    // read.
    const QString initial = trimmed.isEmpty()
                                ? QStringLiteral("?")
                                : trimmed.left(trimmed.at(0).isHighSurrogate() ? 2 : 1).toUpper();
    QFont font;
    font.setPixelSize(side / 2);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, side, side), Qt::AlignCenter, initial);
    return image;
}

QString pageTitle(const QByteArray& html) {
    // The lazy group stops at the first closing tag, and the dot matches line breaks, so a title
    // spread over several lines is found.
    static const QRegularExpression title(QStringLiteral("<title[^>]*>(.*?)</title>"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    // Only the first 256 KiB are searched, which bounds the work on a huge page; a title after
    // that counts as none.
    const QRegularExpressionMatch match = title.match(QString::fromUtf8(html.left(256 * 1024)));
    if (!match.hasMatch()) return QString();
    // Entities ("&amp;") read as the characters they stand for.
    QString plain = QTextDocumentFragment::fromHtml(match.captured(1)).toPlainText();
    // Runs of blanks and line breaks become single spaces, and the cut keeps the proposal within
    // the length problemOf() accepts.
    return plain.simplified().left(kMaxNameLength);
}

// What the page itself declares goes before the usual file names. The result is relative to the
// folder and has passed isInsidePath(), so it can be stored behind "file:". A page that cannot be
// opened merely skips the first part.
QString findOwnIcon(const QString& folder, const QString& page) {
    const QDir root(folder);
    const QString pageFolder = QFileInfo(page).path();
    // A <link rel="icon" href="..."> of the page that names a file of the folder.
    QFile file(root.filePath(page));
    if (file.open(QIODevice::ReadOnly)) {
        static const QRegularExpression link(
            QStringLiteral("<link[^>]*rel=[\"']?(?:shortcut )?(?:icon|apple-touch-icon)[\"']?[^>]*>"),
            QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression href(QStringLiteral("href=[\"']([^\"'>]+)[\"']"),
                                             QRegularExpression::CaseInsensitiveOption);
        const QString html = QString::fromUtf8(file.read(256 * 1024));
        auto links = link.globalMatch(html);
        while (links.hasNext()) {
            // The href is searched within the whole tag, so it may stand before or after rel.
            const QRegularExpressionMatch ref = href.match(links.next().captured(0));
            if (!ref.hasMatch()) continue;
            const QString target = ref.captured(1);
            // A colon marks another scheme, such as https or data, and a leading "/" also covers
            // addresses that begin with "//"; neither is taken as a path relative to the page.
            if (target.contains(QLatin1Char(':')) || target.startsWith(QLatin1Char('/'))) continue;
            // The link is relative to the page, the result to the folder: "../img/i.png" in
            // "game/index.html" becomes "img/i.png". From a page at the top it stays
            // "../img/i.png", which isInsidePath() then refuses.
            const QString relative = QDir::cleanPath(
                pageFolder == QLatin1String(".") ? target : pageFolder + QLatin1Char('/') + target);
            if (isInsidePath(relative) && QFileInfo(root.filePath(relative)).isFile()) return relative;
        }
    }
    for (const char* name : {"apple-touch-icon.png", "icon.png", "favicon.png", "favicon.ico"}) {
        // For each name the page's folder is tried before the top one, so the order of names
        // outweighs the place: an icon.png at the top beats a favicon.png beside the page.
        for (const QString& base : {pageFolder, QStringLiteral(".")}) {
            const QString relative = QDir::cleanPath(base + QLatin1Char('/') + QLatin1String(name));
            if (isInsidePath(relative) && QFileInfo(root.filePath(relative)).isFile()) return relative;
        }
    }
    return QString();
}

// Kept keys are stored and compared with ones made later, so a change to how they are built makes
// games removed earlier unrecognisable. The prefixes keep addresses and files from ever being
// equal.
QString sourceKey(const AddedGame& game) {
    if (game.kind == SourceKind::Address) {
        QUrl url(game.source.trimmed());
        // Port -1 means none is written. Each port is dropped only with its own scheme: 443 under
        // http stays, since it names a different server.
        if (url.port() == 80 && url.scheme() == QLatin1String("http")) url.setPort(-1);
        if (url.port() == 443 && url.scheme() == QLatin1String("https")) url.setPort(-1);
        url = url.adjusted(QUrl::NormalizePathSegments | QUrl::RemoveFragment | QUrl::StripTrailingSlash);
        return QStringLiteral("address:") + url.toString(QUrl::FullyEncoded);
    }
    QString path = game.source;
    // A stored Windows path may be read on another system, where QFileInfo does not take a
    // backslash as a separator.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // cleanPath() drops a closing "/", after which fileName() would be empty.
    QString name = QFileInfo(QDir::cleanPath(path)).fileName().toLower();
    if (game.kind == SourceKind::Archive) {
        for (const char* extension : {".tar.gz", ".tar.bz2", ".tar.xz", ".tgz", ".zip", ".7z", ".tar"}) {
            // A name that consists of the extension alone is kept, so it does not become empty.
            // Only one extension goes: "maze.tar.zip" turns into "maze.tar".
            if (name.endsWith(QLatin1String(extension)) && name.size() > int(strlen(extension))) {
                name.chop(int(strlen(extension)));
                break;
            }
        }
    }
    // An archive "C:\Games\Maze.ZIP" and a folder "/home/Maze", both opened at index.html, give
    // "files:maze/index.html". Only the name is lowered; the page keeps its case.
    return QStringLiteral("files:") + name + QLatin1Char('/') + game.page;
}

QString encodeKept(const QList<KeptGame>& kept) {
    Json list = Json::array();
    for (const KeptGame& game : kept) {
        Json entry = Json::object();
        entry["id"] = game.id.toStdString();
        entry["key"] = game.key.toStdString();
        if (game.favorite) entry["favorite"] = true;
        list.push_back(std::move(entry));
    }
    return QString::fromStdString(compactJson(list));
}

// Refuses the whole text at the first bad entry, like decode(), but does not compare the ids with
// each other, so a repeated one passes.
std::variant<QList<KeptGame>, QString> decodeKept(const QString& text) {
    const auto json = parseJson(text.toStdString(), 8);
    if (!json || !json->is_array()) return QStringLiteral("not a list of kept games");
    QList<KeptGame> kept;
    for (size_t i = 0; i < json->size(); ++i) {
        const Json& entry = (*json)[i];
        const QString where = QStringLiteral("kept game %1: ").arg(i + 1);
        if (!entry.is_object()) return where + QStringLiteral("not an object");
        KeptGame game;
        game.id = textOf(entry, "id");
        game.key = textOf(entry, "key");
        if (!idPattern().match(game.id).hasMatch())
            return where + QStringLiteral("the id \"%1\" is not a game id").arg(game.id);
        // The limit is 2000, twice that of a path, because the key of a file game joins a source
        // name and a page.
        if (game.key.isEmpty() || game.key.size() > 2 * kMaxPathLength)
            return where + QStringLiteral("no usable source");
        if (const auto favorite = entry.find("favorite"); favorite != entry.end()) {
            if (!favorite->is_boolean()) return where + QStringLiteral("\"favorite\" is not true or false");
            game.favorite = favorite->get<bool>();
        }
        kept.append(std::move(game));
    }
    return kept;
}

} // namespace owngames
