// A check of an installed copy, run by `mosslight --check-install` instead of the UI: it resolves the
// program's folder the way the program does and looks for everything the program loads from there.
// Packagers and the package test use it; it shows no window.

#include "shell/app_entry.h"

#include "catalog/game_catalog.h"
#include "catalog/game_paths.h"
#include "common/late_module.h"
#include "owngames/archive_module.h"
#include "player/game_web_engine.h"
#include "shell/app_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>

#include <cstdio>

namespace {
// Both labels are seven characters wide, so the names that follow line up in one column.
void report(bool found, const QString& what, const QString& path) {
    std::printf("%s %s: %s\n", found ? "found  " : "MISSING", qPrintable(what), qPrintable(path));
}
} // namespace

// The result serves as an exit status: 0 when everything was found, 1 otherwise. A missing file
// never ends the run early, so one run lists all the gaps.
extern "C" Q_DECL_EXPORT int mosslight_app_check_install() {
    const QString gameDir = getGameDir();
    std::printf("program folder: %s\n", qPrintable(gameDir));
    bool complete = true;
    // Only a regular file counts as found; a folder of the same name is reported missing. The flag
    // is only ever cleared, so a later success cannot hide an earlier gap.
    const auto check = [&](const QString& what, const QString& path) {
        const bool found = QFileInfo(path).isFile();
        if (!found) complete = false;
        report(found, what, path);
    };
    check(QStringLiteral("game view module"), gameWebEngineModulePath(gameDir));
    check(QStringLiteral("click sound module"), lateModulePath(gameDir, QStringLiteral("clicksound")));
    check(QStringLiteral("network module"), lateModulePath(gameDir, QStringLiteral("manifestfetch")));
    check(QStringLiteral("game controller module"), lateModulePath(gameDir, QStringLiteral("gamepads")));
#ifdef MOSSLIGHT_ARCHIVE_MODULE
    check(QStringLiteral("archive module"),
          lateModulePath(gameDir, QString::fromLatin1(owngames::kArchiveModuleName)));
#endif
    for (const QString& asset :
         {QStringLiteral("app_icon.ico"), QStringLiteral("d.wav"), QStringLiteral("resource_version.json")})
        check(QStringLiteral("asset"), QDir(assetsDir()).filePath(asset));

    const PathStyle style = nativePathStyle();
    int pages = 0, icons = 0, missing = 0;
    for (const Game& game : gameCatalog()) {
        // Online games are skipped before a path is built, so they enter none of the totals.
        if (game.isOnline) continue;
        const QString page = localGamePagePath(gameDir, game.url, style);
        const QString icon = gameIconPathFor(game, gameDir, style);
        const bool pageFound = QFileInfo(page).isFile();
        // An empty icon path means there is nothing to look for and passes, but the icon count
        // below leaves it out. The summary can therefore show fewer icons than pages with no game
        // incomplete.
        const bool iconFound = icon.isEmpty() || QFileInfo(icon).isFile();
        pages += pageFound;
        icons += iconFound && !icon.isEmpty();
        if (!pageFound) report(false, QStringLiteral("page of %1").arg(game.id), page);
        if (!iconFound) report(false, QStringLiteral("icon of %1").arg(game.id), icon);
        // Counts games, not files: one lacking both page and icon prints two MISSING lines but
        // adds 1.
        missing += !pageFound || !iconFound;
    }
    // The loop calls report() directly, which leaves the flag alone, so its outcome is carried
    // over here.
    if (missing > 0) complete = false;
    std::printf("local games: %d pages and %d icons found, %d games incomplete\n", pages, icons, missing);

    // The web engine's helper process (".exe" on Windows), unless the environment names another.
    const QDir libexec(QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath));
    QString helper = qEnvironmentVariable("QTWEBENGINEPROCESS_PATH");
    // A path from the environment replaces the lookup entirely: if it is wrong, it is reported
    // missing, with no fallback to Qt's folder.
    if (helper.isEmpty()) {
        helper = libexec.filePath(QStringLiteral("QtWebEngineProcess"));
        // If neither name exists, the ".exe" path is the one reported.
        if (!QFileInfo(helper).isFile()) helper = libexec.filePath(QStringLiteral("QtWebEngineProcess.exe"));
    }
    check(QStringLiteral("web engine process"), helper);
    std::printf("%s\n", complete ? "installation complete" : "installation incomplete");
    std::fflush(stdout);
    return complete ? 0 : 1;
}
