/*
 * Checks once whether the web engine works on this computer and, if it does not, tells the user
 * where to get help. The check loads the engine, waits for its probe and stores a flag on success,
 * which makes later calls return at once. A failed probe stores nothing and leads to the error
 * dialog, so the next call probes again.
 */
#include "desktop/web_runtime_check.h"

#include "common/alert_dialog.h"
#include "common/icons.h"
#include "player/game_web_engine.h"
#include "settings/preferences_store.h"
#include "shell/app_locale.h"
#include "shell/home_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
const QString kCheckedKey = QStringLiteral("has_checked_desktop_webview");
} // namespace

QCoro::Task<> HomePageState::checkDesktopWebView() {
    // The coroutine can resume after the controller has been destroyed, so this guard is tested
    // after the wait, before any member is touched.
    QPointer<HomePageState> self(this);
    PreferencesStore* store = m_services.store;
    if (!store) {
        qWarning("[DesktopWebView] Check error: the preferences store is not open");
        co_return;
    }
    // A key that was never written counts as not checked.
    if (store->getBool(kCheckedKey).value_or(false)) co_return;
    // Started when the engine first loads for a game (gameWebEngine()), never at start.
    GameWebEngine* engine = loadGameWebEngine();
    if (!engine) co_return;
    const WebRuntimeProbeResult result = co_await engine->probeRuntime(std::chrono::seconds(5));
    if (!self) co_return;
    if (result.ok) {
        // Serves both ways a save can fail: handed to setBool as its callback, and called directly
        // with the store's last error when setBool returns false. Either way the failure is only
        // logged, as the engine itself works.
        const auto refused = [](const QString& error) {
            if (!error.isEmpty()) qWarning("[DesktopWebView] Check error: %s", qPrintable(error));
        };
        if (!store->setBool(kCheckedKey, true, refused)) refused(store->lastError());
        co_return;
    }
    // The controller may still exist but already be shutting down, and then no dialog is opened.
    if (!m_disposed) showDesktopWebViewErrorDialog(result.details);
}

// On the shared in-window dialog frame, so that a crash dialog can still show above it. It stays
// until the program ends: neither a click beside it nor Escape closes it, and it has no close button.
void HomePageState::showDesktopWebViewErrorDialog(const std::optional<QString>& details) {
    auto* dialog = new AlertDialog(rootWidget());
    dialog->setObjectName(QStringLiteral("webRuntimeErrorDialog"));
    // Both switches are needed. The application's Escape handler sends the key to the top alert
    // dialog and leaves it to the dialog whether to close.
    dialog->setBarrierDismissible(false);
    dialog->setEscapeDismissible(false);
    dialog->setMaximumCardWidth(520);
    dialog->setTitle(AppLocale::t(QStringLiteral("webRuntimeMissingTitle")),
                     makeIcon(Icon::Error, QColor(0xFFE53935), 28));

    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The second selector reaches `body`, which lies inside the scroll area's viewport; without it
    // the body could paint its own background over the card.
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto* body = new QWidget(scroll);
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(8);
    // Returns the label so that the caller can restyle it. The text can be selected, which lets
    // the user copy the error details.
    auto addText = [body, bodyColumn](const QString& text, const QString& objectName) {
        auto* label = new QLabel(text, body);
        label->setObjectName(objectName);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setStyleSheet(QStringLiteral("color: #46464F; font-size: 14px;"));
        bodyColumn->addWidget(label);
        return label;
    };
    addText(AppLocale::t(QStringLiteral("webRuntimeMissingText")), QStringLiteral("webRuntimeErrorText"));
    if (details) {
        auto* heading = addText(AppLocale::t(QStringLiteral("webRuntimeErrorDetails")),
                                QStringLiteral("webRuntimeErrorDetailsHeading"));
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        auto* detailText = addText(*details, QStringLiteral("webRuntimeErrorDetails"));
        // This replaces the style sheet set by addText instead of adding to it, so the grey text
        // colour and the 14 px size no longer apply.
        detailText->setStyleSheet(QStringLiteral("QLabel { font-family: monospace; font-size: 12px; "
                                                 "background: #EEEEEE; border-radius: 8px; padding: 8px; }"));
    }
    addText(AppLocale::t(QStringLiteral("webRuntimeSolution")).arg(QLatin1String(kWebRuntimeHelpUrl)),
            QStringLiteral("webRuntimeErrorSolution"));
    bodyColumn->addStretch(1);
    scroll->setWidget(body);
    // Measured once all the texts are in. A body 200 px high gets a minimum of 200; one of 500 px
    // gets 320 and scrolls if the dialog gives it no more.
    scroll->setMinimumHeight(qMin(body->sizeHint().height(), 320));
    dialog->setContent(scroll);

    QPushButton* download =
        dialog->addButton(AppLocale::t(QStringLiteral("webRuntimeDownload")), AlertDialog::Filled);
    download->setObjectName(QStringLiteral("webRuntimeDownload"));
    download->setStyleSheet(QStringLiteral("QPushButton { background: #667EEA; color: white; border: none; "
                                           "border-radius: 20px; min-height: 20px; padding: 10px 24px; "
                                           "font-size: 14px; font-weight: 600; }"));

    // The dialog belongs to the root widget and not to the controller, so the click handler checks
    // that the controller is still there.
    QPointer<HomePageState> self(this);
    QObject::connect(download, &QPushButton::clicked, dialog, [self] {
        if (!self || !self->m_services.urlOpener) return;
        if (!self->m_services.urlOpener->openUrl(QUrl(QString::fromLatin1(kWebRuntimeHelpUrl))))
            self->showSnackBar(AppLocale::t(QStringLiteral("cannotOpenLink")));
    });
    dialog->open();
}
