// Choosing a picture of one's own as the window background.

#include "common/alert_dialog.h"
#include "common/icons.h"
#include "settings/appearance.h"
#include "settings/background_picture.h"
#include "shell/app_locale.h"
#include "shell/home_controller.h"

#include <QDebug>
#include <QFile>
#include <QPushButton>

// Picks a file, test-decodes it, then asks about its proportions if they differ much from the
// window's. A failure or refusal at any stage gives nothing; success gives only the path, and
// storing it is left to the caller.
QCoro::Task<std::optional<QString>> HomePageState::chooseBackgroundPicture(QPointer<QWidget> parent) {
    // This object may be destroyed while the coroutine is suspended, so self is tested after each
    // co_await before a member is used again.
    QPointer<HomePageState> self(this);
    FileChooser* chooser = m_services.fileChooser;
    if (!chooser) co_return std::nullopt;
    const QString title = AppLocale::t(QStringLiteral("settingsChoosePicture"));
    const QStringList filters{AppLocale::t(QStringLiteral("pictureFilter"))};
    const std::optional<QString> path = co_await chooser->pickOpenFile(parent.data(), title, filters);
    // Cancelling the choice ends quietly, without a notice.
    if (!self || !path || path->isEmpty()) co_return std::nullopt;

    // A picture that cannot be shown is refused here, before it replaces anything.
    QFile file(*path);
    if (!file.exists()) {
        showSnackBar(AppLocale::t(QStringLiteral("pictureFileMissing")), 3000);
        co_return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "[Background] Cannot read" << *path << ":" << file.errorString();
        showSnackBar(AppLocale::t(QStringLiteral("pictureReadFailed")).arg(file.errorString()), 3000);
        co_return std::nullopt;
    }
    // Decodes at the default probe size, 256 by 256 at most, which finds damage past the header
    // too. The file is closed before the question below can suspend the coroutine.
    const background::PictureCheck check = background::checkPicture(file);
    file.close();
    if (!check.ok()) {
        showSnackBar(AppLocale::t(QStringLiteral("pictureRefused")).arg(check.error), 3000);
        co_return std::nullopt;
    }

    const QWidget* root = rootWidget();
    // Without a root widget the size is invalid, aspectRatio answers 1.0 and the question is
    // skipped. A 1920 x 1080 picture for a 400 x 800 window gives 1.78 / 0.5 = 3.56 and is asked
    // about.
    const QSize window = root ? root->size() : QSize();
    if (appearance::aspectNeedsConfirmation(appearance::aspectRatio(check.size, window))) {
        auto* warning = new AlertDialog(rootWidget());
        warning->setObjectName(QStringLiteral("aspectWarningDialog"));
        warning->setTitle(AppLocale::t(QStringLiteral("aspectWarningTitle")),
                          makeIcon(Icon::Warning, QColor(0xFFFFA000), 28));
        warning->setMessage(appearance::aspectWarningText(check.size, window));
        warning->addAction(AppLocale::t(QStringLiteral("cancel")), 0)
            ->setObjectName(QStringLiteral("aspectWarningCancel"));
        QPushButton* use =
            warning->addAction(AppLocale::t(QStringLiteral("aspectWarningUse")), 1, AlertDialog::Filled);
        use->setObjectName(QStringLiteral("aspectWarningUse"));
        use->setStyleSheet(QStringLiteral("QPushButton { background: #667EEA; color: white; }"
                                          "QPushButton:hover { background: #7489EE; }"));
        const int answer = co_await warning->run();
        // Only the filled button's 1 accepts the picture; any other result of run() counts as a
        // refusal.
        if (!self || answer != 1) co_return std::nullopt;
    }
    co_return *path;
}
