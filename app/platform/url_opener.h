#pragma once

#include <QUrl>

// Opens web pages and mail links in the user's external applications.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool openUrl(const QUrl& url) = 0;
};
