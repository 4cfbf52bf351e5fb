/*
 * Connects the added games to Qt WebEngine: a custom scheme is registered, a handler on a profile
 * answers its GET requests from the disk, and an interceptor on a single page can cut off outside
 * requests. Registration comes first, because the handler is installed under the same scheme name.
 * The handler asks filesFolder() for the game's folder, so the layout on disk stays defined with
 * the list code.
 */
#include "owngames/added_game_scheme.h"

#include "owngames/added_games.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

namespace owngames {

namespace {

// Answers a request with the file it names below the game's folder. The host names the game; the
// path is taken apart step by step, so that no address reaches outside the folder (".." steps are
// refused, and a link inside the folder must lead to a file inside it too).
class GameFilesHandler : public QWebEngineUrlSchemeHandler {
public:
    GameFilesHandler(const QString& saveDataDir, QObject* parent)
        : QWebEngineUrlSchemeHandler(parent), m_saveDataDir(saveDataDir) {}

    void requestStarted(QWebEngineUrlRequestJob* job) override {
        const QUrl url = job->requestUrl();
        // The same shape that problemOf() demands of an id; a change to one has to be made in the
        // other, or listed games are denied here.
        static const QRegularExpression id(QStringLiteral("^own-[0-9a-f]{4,32}$"));
        const QString host = url.host();
        // With an empty save folder QDir would resolve the path against the working directory, so
        // that case is denied before any path is built.
        if (m_saveDataDir.isEmpty() || !id.match(host).hasMatch() ||
            job->requestMethod() != QByteArrayLiteral("GET")) {
            job->fail(QWebEngineUrlRequestJob::RequestDenied);
            return;
        }
        // Decoding comes before the split, so "%2e%2e" is seen as ".." and "%2F" as a separator by
        // the checks below.
        const QString path = url.path(QUrl::FullyDecoded);
        QStringList steps;
        for (const QString& step : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            if (step == QLatin1String(".") || step == QLatin1String("..") ||
                step.contains(QLatin1Char('\\')) || step.contains(QChar(0))) {
                job->fail(QWebEngineUrlRequestJob::RequestDenied);
                return;
            }
            steps.append(step);
        }
        // Only the bare root gets a default page; an address that names a subfolder ends as not
        // found, since a folder is not a file.
        if (steps.isEmpty()) steps.append(QStringLiteral("index.html"));
        // canonicalFilePath() resolves links and gives "" for what does not exist. Both sides need
        // it, or a save folder reached through a link would never match its own files.
        const QString root = QFileInfo(filesFolder(m_saveDataDir, host)).canonicalFilePath();
        const QString file = QFileInfo(QDir(root).filePath(steps.join(QLatin1Char('/')))).canonicalFilePath();
        // The closing "/" matters: without it the root ".../own-12ab" would also accept a file in
        // ".../own-12abcd".
        if (root.isEmpty() || file.isEmpty() || !file.startsWith(root + QLatin1Char('/')) ||
            !QFileInfo(file).isFile()) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        auto* device = new QFile(file);
        if (!device->open(QIODevice::ReadOnly)) {
            delete device;
            job->fail(QWebEngineUrlRequestJob::RequestFailed);
            return;
        }
        // The engine reads the file while the job lives.
        connect(job, &QObject::destroyed, device, &QObject::deleteLater);
        static const QMimeDatabase mimes;
        // MatchExtension decides by the name alone, so the file's content is not read for it.
        QByteArray type = mimes.mimeTypeForFile(file, QMimeDatabase::MatchExtension).name().toLatin1();
        // Browsers refuse module scripts without a JavaScript type, and streaming WebAssembly
        // wants application/wasm, so these types do not depend on the system's MIME database.
        if (file.endsWith(QLatin1String(".js"), Qt::CaseInsensitive) ||
            file.endsWith(QLatin1String(".mjs"), Qt::CaseInsensitive))
            type = QByteArrayLiteral("text/javascript");
        else if (file.endsWith(QLatin1String(".wasm"), Qt::CaseInsensitive))
            type = QByteArrayLiteral("application/wasm");
        job->reply(type, device);
    }

private:
    QString m_saveDataDir;
};

class OfflineGuard : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        const QString scheme = info.requestUrl().scheme();
        // QUrl keeps schemes in lower case, so a plain comparison is enough. Schemes not listed
        // pass, among them the program's own, which is how an offline game still gets its files.
        for (const char* outside : {"http", "https", "ws", "wss", "ftp"}) {
            if (scheme == QLatin1String(outside)) {
                info.block(true);
                return;
            }
        }
    }
};

} // namespace

void registerGameFilesScheme() {
    QWebEngineUrlScheme scheme(kScheme.toLatin1());
    // A host per game: each one's own origin, and so its own web storage.
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    // SecureScheme gives the pages a secure context, which some web features require; CorsEnabled
    // lets them make CORS requests, such as those for module scripts.
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
    QWebEngineUrlScheme::registerScheme(scheme);
}

// The profile does not take ownership of a handler by installing it; being its parent is what ties
// the handler's life to it.
void installGameFilesScheme(QWebEngineProfile* profile, const QString& saveDataDir) {
    profile->installUrlSchemeHandler(kScheme.toLatin1(), new GameFilesHandler(saveDataDir, profile));
}

// The guard sits on this page alone, so other pages of the same profile keep their network. The
// page is its parent and deletes it.
void keepPageOffline(QWebEnginePage* page) {
    page->setUrlRequestInterceptor(new OfflineGuard(page));
}

} // namespace owngames
