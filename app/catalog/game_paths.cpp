/*
 * Turns catalog entries into page paths, icon paths and the addresses to load. A local game's
 * address goes through localGamePagePath() and then fileUriFromPath(), which splits the path at
 * slashes and percent-encodes the pieces. The path style is a parameter throughout, so results do
 * not depend on the machine the code runs on.
 */
#include "catalog/game_paths.h"

#include "catalog/game_catalog.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

namespace {

QChar separator(PathStyle style) {
    return style == PathStyle::Windows ? QLatin1Char('\\') : QLatin1Char('/');
}

QString encodeSegments(const QStringList& segments) {
    QStringList encoded;
    encoded.reserve(segments.size());
    // The listed characters stay as they are; a space becomes %20. Callers split at slashes first,
    // so a segment holds none.
    for (const QString& segment : segments)
        encoded.append(QString::fromLatin1(QUrl::toPercentEncoding(segment, "!$&'()*+,;=:@")));
    return encoded.join(QLatin1Char('/'));
}

} // namespace

QString localGamePagePath(const QString& gameDir, const QString& url, PathStyle style) {
    const QChar sep = separator(style);
    QString relative = url;
    relative.replace(QLatin1Char('/'), sep);
    return gameDir + sep + QStringLiteral("games") + sep + relative;
}

QString fileUriFromPath(const QString& path, PathStyle style) {
    QString forward = path;
    if (style == PathStyle::Windows) forward.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (style == PathStyle::Windows && forward.startsWith(QLatin1String("//"))) {
        // A share path: \\server\share\... names the host.
        QStringList parts = forward.mid(2).split(QLatin1Char('/'));
        const QString host = parts.takeFirst();
        return QStringLiteral("file://") + host + QLatin1Char('/') + encodeSegments(parts);
    }
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:(/|$)"));
    if (style == PathStyle::Windows && drive.match(forward).hasMatch()) {
        QStringList parts = forward.split(QLatin1Char('/'));
        const QString letter = parts.takeFirst();
        return QStringLiteral("file:///") + letter + QLatin1Char('/') + encodeSegments(parts);
    }
    if (forward.startsWith(QLatin1Char('/'))) forward.remove(0, 1);
    return QStringLiteral("file:///") + encodeSegments(forward.split(QLatin1Char('/')));
}

QString gameIconPathFor(const Game& game, const QString& gameDir, PathStyle style) {
    if (!game.icon) return QString();
    // An added game's icon is used as stored, without the game folder in front.
    if (game.isAdded) return *game.icon;
    return gameDir + separator(style) + *game.icon;
}

QString gameAddress(const Game& game, const QString& gameDir, PathStyle style) {
    if (game.isOnline || game.isAdded) return game.url;
    return fileUriFromPath(localGamePagePath(gameDir, game.url, style), style);
}
