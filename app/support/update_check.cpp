/*
 * Reads the local resource version and checks the version manifest for a newer one. Timer, manual
 * and about-dialog checks go through checkForUpdates, which fetches and parses the manifest and
 * hands it to compareVersions; that opens the update dialog when the version is worth offering.
 * The checks share latestVersion, ignoredVersion and hasUpdate, which keep one version from being
 * offered again and again. A wait may outlast the page, so the flows test a guarded pointer after
 * it.
 */
#include "shell/home_controller.h"

#include "common/detached_task.h"
#include "shell/app_locale.h"
#include "shell/app_paths.h"
#include "support/manifest_fetch.h"
#include "support/update_dialog.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QPushButton>

#include <coroutine>

namespace {
// Resumes the waiting flow once the window has painted its first frame (at once from the event loop
// when it already has).
struct FirstFrameShown {
    bool await_ready() const noexcept { return false; }
    // The callback is given the application, not the page, as its context, so the page may be gone
    // when the flow resumes; checkForUpdates tests self right after.
    void await_suspend(std::coroutine_handle<> handle) const {
        afterFirstFrame(QCoreApplication::instance(), [handle] { handle.resume(); });
    }
    void await_resume() const noexcept {}
};
} // namespace

void HomePageState::loadLocalVersions() {
    const QString path = QDir(assetsDir()).filePath(QStringLiteral("resource_version.json"));
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error(
                QStringLiteral("cannot read %1: %2").arg(path, file.errorString()).toStdString());
        const Json document = Json::parse(file.readAll().toStdString());
        // On an array, find returns end, so without this test such a file would pass for one
        // without a version and become 1.0.0.
        if (!document.is_object()) throw std::runtime_error("the resource version file is not a JSON object");
        const auto it = document.find("version");
        if (it == document.end()) {
            appVersion = QStringLiteral("1.0.0");
            return;
        }
        if (!it->is_string()) throw std::runtime_error("\"version\" is not a text");
        appVersion = QString::fromStdString(it->get<std::string>());
    } catch (const std::exception& error) {
        qWarning().noquote() << QStringLiteral("Error loading local versions: ") +
                                    QString::fromUtf8(error.what());
    }
}

QCoro::Task<bool> HomePageState::checkForUpdates(bool conditional) {
    QPointer<HomePageState> self(this);
    const QUrl address = m_services.updateManifestUrl;
    if (address.isEmpty() || m_disposed) co_return false;
    if (!loadedManifestFetcher()) {
        // The start-up check is made at once, but its request leaves after the first frame: the
        // network stack is loaded then, not before the window shows.
        co_await FirstFrameShown{};
        if (!self || self->m_disposed) co_return false;
    }
    ManifestFetcher* const fetcher = loadManifestFetcher();
    if (!fetcher) {
        qWarning().noquote() << QStringLiteral("Version check error: the network module cannot be loaded: ") +
                                    manifestFetcherError();
        co_return false;
    }
    // Arguments and task are named: g++ 12 destroys temporaries of a co_await expression twice.
    const QByteArray etag =
        conditional && m_manifestEtagIgnoredVersion == ignoredVersion ? m_manifestEtag : QByteArray();
    // Kept from before the wait. If the user ignores 1.2.0 while the request runs, the ETag is
    // stored beside the older value, the two no longer match, and the next check asks for the
    // whole manifest.
    const QString ignoredWhenAsked = ignoredVersion;
    QCoro::Task<ManifestAnswer> fetch = fetcher->fetch(address, etag);
    const ManifestAnswer answer = co_await fetch;
    if (!self || self->m_disposed) co_return false;
    if (answer.error) {
        qWarning().noquote() << QStringLiteral("Version check error: ") + *answer.error;
        co_return false;
    }
    // 304 (the manifest is unchanged since the last one read) and every other status: no news.
    if (answer.status != 200) co_return false;
    // The same manifest gives the same answer, so its ETag is kept even when it could not be read,
    // except when an open update dialog kept it from being offered: then it must be read again.
    bool offered = false;
    try {
        const QString text = decodeHttpBody(answer.body, answer.contentType);
        const UpdateManifest manifest = readUpdateManifest(parseManifestText(text));
        offered = self->compareVersions(manifest);
    } catch (const std::exception& error) {
        qWarning().noquote() << QStringLiteral("Version check error: ") + QString::fromUtf8(error.what());
    }
    // A new offer has itself just set hasUpdate, so offered is tested first. hasUpdate without an
    // offer means a dialog was already open.
    if (offered || !self->hasUpdate) {
        self->m_manifestEtag = answer.etag;
        self->m_manifestEtagIgnoredVersion = ignoredWhenAsked;
    }
    co_return offered;
}

bool HomePageState::compareVersions(const UpdateManifest& manifest) {
    if (!manifest.version || compareVersion(appVersion, *manifest.version) >= 0) return false;
    const QString& version = *manifest.version;
    // showUpdateDialog sets latestVersion, so the timer does not reopen a dialog the user has
    // closed; checkForUpdatesFromAbout clears it to ask afresh.
    if (version == latestVersion) return false;
    if (version == ignoredVersion || hasUpdate) return false;
    showUpdateDialog(manifest.description, manifest.downloads, version);
    return true;
}

void HomePageState::showUpdateDialog(std::optional<TextMap> description, std::optional<TextMap> downloads,
                                     QString version) {
    const QString downloadAddress = downloadAddressFor(downloads);
    // Logged only when the manifest has an entry for this platform that gave no usable address; a
    // missing entry stays silent.
    if (downloadAddress.isEmpty() && downloads && downloads->contains(manifestPlatformKey()))
        qWarning().noquote() << QStringLiteral(
                                    "Version check error: download address is not a web address: ") +
                                    downloads->value(manifestPlatformKey());
    latestVersion = version;
    // Set before the dialog opens and cleared when it finishes, so compareVersions opens no second
    // one meanwhile.
    hasUpdate = true;
    auto* dialog = new UpdateDialog(version, releaseNoteFor(description, appLanguage), downloadAddress);
    if (QPushButton* download = dialog->downloadButton()) {
        connect(download, &QPushButton::clicked, this,
                [this, downloadAddress] { openOutside(QUrl(downloadAddress)); });
    }
    // Only a confirmed close with the box ticked is saved as ignored; any other close leaves the
    // version held back by latestVersion alone.
    connect(dialog, &AlertDialog::finished, this, [this, dialog, version](int result) {
        hasUpdate = false;
        if (result == UpdateDialog::Confirmed && dialog->ignoreChecked()) {
            ignoredVersion = version;
            saveSettings();
        }
    });
    dialog->open();
}

void HomePageState::startVersionCheckTimer() {
    delete versionCheckTimer;
    versionCheckTimer = new QTimer(this);
    // Longer than kManifestTimeoutMs, 15000, so a request is given up before the next tick is due.
    versionCheckTimer->setInterval(20000);
    connect(versionCheckTimer, &QTimer::timeout, this, [this] {
        // The pointer is a parameter because the coroutine frame copies parameters; a capture
        // would die with the temporary lambda at the end of this statement.
        startTask([](QPointer<HomePageState> self) -> QCoro::Task<> {
            if (!self) co_return;
            QCoro::Task<bool> check = self->checkForUpdates();
            co_await check;
        }(this));
    });
    versionCheckTimer->start();
}

QCoro::Task<> HomePageState::checkForUpdatesManual() {
    QPointer<HomePageState> self(this);
    // Guarded, as the user may close the progress dialog and it may be deleted before the check
    // ends.
    QPointer<UpdateProgressDialog> progress = new UpdateProgressDialog;
    progress->open();
    QCoro::Task<bool> check = checkForUpdates();
    const bool offered = co_await check;
    if (!self) co_return;
    if (progress) progress->done(AlertDialog::Dismissed);
    if (!offered) self->showSnackBar(AppLocale::t(QStringLiteral("latestVersion")));
}

void HomePageState::openOutside(const QUrl& address) {
    // A missing opener counts as a failure to open, so the user still gets the message.
    if (!m_services.urlOpener || !m_services.urlOpener->openUrl(address))
        showSnackBar(AppLocale::t(QStringLiteral("cannotOpenLink")));
}
