// The tray icon, its menu and its events.

#include "common/detached_task.h"
#include "shell/app_locale.h"
#include "shell/app_paths.h"
#include "shell/home_controller.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

void HomePageState::initTray() {
    TrayService* tray = m_services.tray;
    if (!tray) {
        qWarning("Tray init error: no tray service");
        return;
    }
    // The icon file beside the module, or else the asset path, which the tray service resolves to the
    // copy built into the module.
    const QString iconFile = QDir(assetsDir()).filePath(QStringLiteral("app_icon.ico"));
    const QString iconPath = QFileInfo::exists(iconFile) ? QDir::toNativeSeparators(iconFile)
                                                         : QStringLiteral("assets/app_icon.ico");
    if (!tray->setIcon(iconPath)) {
        // The desktop has no tray (or refused the icon): closing then minimizes instead of hiding.
        qWarning("Tray init error: the desktop shows no tray icon");
        return;
    }
    // The menu is set again whenever the language has changed since it was set.
    auto language = std::make_shared<QString>();
    const auto setTexts = [this, language] {
        TrayService* service = m_services.tray;
        if (!service || *language == AppLocale::currentLanguage) return;
        *language = AppLocale::currentLanguage;
        service->setToolTip(AppLocale::t(QStringLiteral("appName")));
        TrayMenuItem separator;
        separator.separator = true;
        separator.disabled = true;
        trayMenu = service->setContextMenu({
            {0, QStringLiteral("show"), AppLocale::t(QStringLiteral("trayShowWindow")), false, false},
            separator,
            {0, QStringLiteral("exit"), AppLocale::t(QStringLiteral("trayExit")), false, false},
        });
    };
    setTexts();
    connect(this, &HomePageState::changed, this, setTexts);
    qDebug("Tray initialized successfully");
}

void HomePageState::onTrayIconMouseDown() {
    WindowManager* wm = m_services.windowManager;
    if (!wm) return;
    wm->show();
    wm->focus();
    updateHistoryCounting();
    if (isPlaying && !webViewController.isNull() && isGamePaused) {
        startTask(resumeWebView());
    }
}

void HomePageState::onTrayIconRightMouseDown() {
    if (m_services.tray) m_services.tray->popUpContextMenu();
}

void HomePageState::onTrayMenuItemClick(int id) {
    for (const auto& item : std::as_const(trayMenu)) {
        if (item.id != id) continue;
        if (item.key == QLatin1String("show"))
            onTrayIconMouseDown();
        else if (item.key == QLatin1String("exit") && m_services.windowManager)
            startTask(quitAfterSavingGame());
        return;
    }
}
