#pragma once

#include "platform/url_opener.h"

// Opens addresses with the desktop's own handler (the default browser, the mail program). Only web
// pages (http, https) and mail links (mailto) are handed over; any other address (a local file, a
// script, another program's scheme) is refused and written to the debug console, so that nothing
// the program shows as a link can start an arbitrary program.
class QtUrlOpener : public UrlOpener {
public:
    bool openUrl(const QUrl& url) override;

    // Whether `url` is an address the opener hands to the desktop.
    static bool isOpenable(const QUrl& url);
};
