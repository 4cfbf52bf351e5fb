/*
 * Checks each address with isOpenable() before handing it to the desktop, and returns false after
 * a console warning both for a refusal and for a failed hand-over.
 */
#include "platform/qt_url_opener.h"

#include <QDebug>
#include <QDesktopServices>

bool QtUrlOpener::isOpenable(const QUrl& url) {
    if (!url.isValid()) return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) return !url.host().isEmpty();
    // A mail link carries its recipient in the path and has no host.
    if (scheme == QLatin1String("mailto")) return !url.path().isEmpty();
    return false;
}

bool QtUrlOpener::openUrl(const QUrl& url) {
    if (!isOpenable(url)) {
        qWarning().noquote() << "[UrlOpener] Refused to open: " + url.toString();
        return false;
    }
    if (!QDesktopServices::openUrl(url)) {
        qWarning().noquote() << "[UrlOpener] Open error: the desktop could not open " + url.toString();
        return false;
    }
    return true;
}
