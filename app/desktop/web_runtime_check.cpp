#include "desktop/web_runtime_check.h"

#include "desktop/dialog_dismissal.h"
#include "desktop/icons.h"
#include "settings/preferences_store.h"
#include "shell/home_controller.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>

#include <qcoro/qcorosignal.h>

namespace {

const QString kCheckedKey = QStringLiteral("has_checked_desktop_webview");

// Settles once: the first report wins.
class ProbeReports : public QObject {
    Q_OBJECT
public:
    void settle(bool ok, const std::optional<QString>& details = std::nullopt) {
        if (m_settled) return;
        m_settled = true;
        Q_EMIT settled(ok, details.value_or(QString()), details.has_value());
    }
Q_SIGNALS:
    void settled(bool ok, QString details, bool hasDetails);

private:
    bool m_settled = false;
};

// The error dialog must be answered: neither Escape nor a close button dismisses it.
class WebRuntimeErrorDialog : public QDialog {
public:
    using QDialog::QDialog;
    void reject() override {}
};

} // namespace

QCoro::Task<WebRuntimeProbeResult> probeWebRuntime(std::chrono::milliseconds timeout) {
    auto* profile = new QWebEngineProfile; // off the record: nothing is written to disk
    auto* page = new QWebEnginePage(profile);
    ProbeReports reports;
    QObject::connect(page, &QWebEnginePage::renderProcessPidChanged, &reports, [&reports](qint64 pid) {
        if (pid > 0) reports.settle(true);
    });
    QObject::connect(page, &QWebEnginePage::loadFinished, &reports, [&reports](bool ok) {
        if (ok)
            reports.settle(true);
        else
            reports.settle(false, QStringLiteral("The test page did not load."));
    });
    QObject::connect(page, &QWebEnginePage::renderProcessTerminated, &reports,
                     [&reports](QWebEnginePage::RenderProcessTerminationStatus, int exitCode) {
                         reports.settle(
                             false, QStringLiteral("The render process ended (exit code %1).").arg(exitCode));
                     });
    page->setHtml(QStringLiteral("<html><body>test</body></html>"));
    const auto answer = co_await qCoro(&reports, &ProbeReports::settled, timeout);
    delete page;
    delete profile;
    WebRuntimeProbeResult result;
    if (answer) {
        const auto& [ok, details, hasDetails] = *answer;
        result.ok = ok;
        if (hasDetails) result.details = details;
    }
    co_return result;
}

QCoro::Task<> HomePageState::checkDesktopWebView() {
    QPointer<HomePageState> self(this);
    PreferencesStore* store = m_services.store;
    if (!store) {
        qWarning("[DesktopWebView] Check error: the preferences store is not open");
        co_return;
    }
    if (store->getBool(kCheckedKey).value_or(false)) co_return;
    const WebRuntimeProbeResult result = co_await probeWebRuntime(std::chrono::seconds(5));
    if (!self) co_return;
    if (result.ok) {
        if (!store->setBool(kCheckedKey, true))
            qWarning("[DesktopWebView] Check error: %s", qPrintable(store->lastError()));
        co_return;
    }
    if (!m_disposed) showDesktopWebViewErrorDialog(result.details);
}

void HomePageState::showDesktopWebViewErrorDialog(const std::optional<QString>& details) {
    auto* dialog = new WebRuntimeErrorDialog(rootWidget());
    dialog->setObjectName(QStringLiteral("webRuntimeErrorDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog->setWindowTitle(QStringLiteral("WebView组件缺失"));
    dialog->setModal(true);
    setDismissible(dialog, false);
    dialog->resize(460, 360);

    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(12);

    auto* titleRow = new QHBoxLayout;
    auto* icon = new QLabel(dialog);
    icon->setPixmap(lineIcon(LineIcon::Error, QColor(0xFFE53935), 24).pixmap(24, 24));
    titleRow->addWidget(icon);
    auto* title = new QLabel(QStringLiteral("WebView组件缺失"), dialog);
    title->setObjectName(QStringLiteral("webRuntimeErrorTitle"));
    QFont titleFont = title->font();
    titleFont.setPointSize(15);
    title->setFont(titleFont);
    titleRow->addWidget(title, 1);
    column->addLayout(titleRow);

    auto* scroll = new QScrollArea(dialog);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* body = new QWidget(scroll);
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(8);
    auto addText = [body, bodyColumn](const QString& text, const QString& objectName) {
        auto* label = new QLabel(text, body);
        label->setObjectName(objectName);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        bodyColumn->addWidget(label);
        return label;
    };
    addText(QStringLiteral("当前系统的WebView组件缺失或版本过低，无法正常运行此应用。"),
            QStringLiteral("webRuntimeErrorText"));
    if (details) {
        auto* heading = addText(QStringLiteral("错误详情:"), QStringLiteral("webRuntimeErrorDetailsHeading"));
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        auto* detailText = addText(*details, QStringLiteral("webRuntimeErrorDetails"));
        detailText->setStyleSheet(QStringLiteral("QLabel { font-family: monospace; font-size: 12px; "
                                                 "background: #EEEEEE; border-radius: 8px; padding: 8px; }"));
    }
    addText(QStringLiteral("解决方案:\n1. 安装 WebView2 运行时\n2. 访问: ") +
                QLatin1String(kWebRuntimeHelpUrl),
            QStringLiteral("webRuntimeErrorSolution"));
    bodyColumn->addStretch(1);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* download = new QPushButton(QStringLiteral("下载WebView2"), dialog);
    download->setObjectName(QStringLiteral("webRuntimeDownload"));
    download->setAccessibleName(download->text());
    download->setStyleSheet(QStringLiteral("QPushButton { background: #667EEA; color: white; border: none; "
                                           "border-radius: 16px; min-height: 20px; padding: 6px 20px; }"));
    buttons->addWidget(download);
    column->addLayout(buttons);

    QPointer<HomePageState> self(this);
    QObject::connect(download, &QPushButton::clicked, dialog, [self] {
        if (!self || !self->m_services.urlOpener) return;
        if (!self->m_services.urlOpener->openUrl(QUrl(QString::fromLatin1(kWebRuntimeHelpUrl))))
            self->showSnackBar(QStringLiteral("无法打开链接"));
    });
    dialog->open();
}

#include "web_runtime_check.moc"
