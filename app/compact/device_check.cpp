// The look at the screen's shape after the first frame, and the two questions it may ask.

#include "common/alert_dialog.h"
#include "common/detached_task.h"
#include "common/dialog_widgets.h"
#include "common/icons.h"
#include "compact/device_mode.h"
#include "settings/preferences_store.h"
#include "shell/app_locale.h"
#include "shell/home_controller.h"

#include <QDebug>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Each key is read in runDeviceCheck() and written by remember() just before its dialog opens, so
// it records that the question was put, not how it was answered.
const QString kAskedRoundKey = QStringLiteral("has_asked_round_screen");
const QString kAskedWatchKey = QStringLiteral("has_asked_watch_mode");
const QColor kAccent(kAccentColor);
const QColor kText(0xFF1B1B21);
const QColor kOrange(0xFFFF9800);
const QColor kDarkOrange(0xFFE65100);

QWidget* column(QWidget* parent = nullptr) {
    auto* content = new QWidget(parent);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    return content;
}
} // namespace

void HomePageState::checkDeviceMode() {
    afterFirstFrame(this, [this] { runDeviceCheck(); });
}

// Turns the stored flags and the root widget's size into one verdict and acts on it: one call
// opens at most one dialog, or switches to tablet mode without asking.
void HomePageState::runDeviceCheck() {
    QWidget* root = rootWidget();
    if (!root) return;
    const QSizeF area = root->size();
    PreferencesStore* prefs = store();
    DeviceQuestions questions;
    // Without a store both flags read as false, so a question can still be chosen; remember() then
    // refuses it and no dialog opens.
    questions.askedRoundScreen = prefs && prefs->getBool(kAskedRoundKey).value_or(false);
    questions.askedWatchMode = prefs && prefs->getBool(kAskedWatchKey).value_or(false);
    questions.watchDialogShownThisRun = watchModeDialogShown;

    // A question is asked only once its key is stored: one that could not be remembered would come
    // back at every start.
    const auto remember = [prefs](const QString& key) {
        // Holds its own copy of the key, since the callback may outlive the reference passed to
        // remember(). An empty error is not logged.
        const auto refused = [key](const QString& error) {
            if (!error.isEmpty()) qWarning().noquote() << "[DeviceMode] Cannot store" << key << ":" << error;
        };
        // True lets the dialog open at once. An error that reaches the callback is only logged and
        // does not close a dialog already open.
        if (prefs && prefs->setBool(key, true, refused)) return true;
        qWarning().noquote() << "[DeviceMode] Cannot store" << key << ":"
                             << (prefs ? prefs->lastError() : QStringLiteral("no preferences store"));
        return false;
    };
    switch (classifyDevice(area, questions)) {
    case DeviceVerdict::AskRoundScreen:
        if (remember(kAskedRoundKey)) showRoundScreenDialog();
        break;
    case DeviceVerdict::AskWatchMode:
        // Set before remember() and kept even if that fails, so a later check in this run tells
        // classifyDevice() that the watch question has had its turn.
        watchModeDialogShown = true;
        if (remember(kAskedWatchKey)) showWatchModeDialog();
        break;
    case DeviceVerdict::Tablet:
        isTabletMode = true;
        setState();
        break;
    case DeviceVerdict::Nothing:
        break;
    }
}

// Opens the question and leaves the answer to the finished handler; nothing in the home state
// changes before that.
void HomePageState::showWatchModeDialog() {
    auto* dialog = new AlertDialog(rootWidget());
    dialog->setObjectName(QStringLiteral("watchModeDialog"));
    dialog->setBarrierDismissible(false);
    // Asked once (the key is stored as it opens): only its buttons answer it.
    dialog->setEscapeDismissible(false);
    dialog->setMaximumCardWidth(400);
    dialog->setScreenInsets(16);
    setCornerRadius(dialog, 16);
    dialog->setTitle(AppLocale::t(QStringLiteral("watchDetectedTitle")), makeIcon(Icon::Watch, kAccent),
                     kAccent);

    QWidget* content = column();
    content->layout()->addWidget(textLabel(AppLocale::t(QStringLiteral("watchDetectedText")), 14, kText));
    content->layout()->addWidget(textLabel(AppLocale::t(QStringLiteral("watchModeQuestion")), 14, kText));
    content->layout()->addWidget(
        textLabel(AppLocale::t(QStringLiteral("watchModeBenefit")), 12, QColor(0xFF757575)));
    dialog->setContent(content);

    // The number given to addAction() is what the finished handler compares with: 0 declines, 1
    // accepts. Change both places together.
    QPushButton* decline = dialog->addAction(AppLocale::t(QStringLiteral("watchModeDecline")), 0);
    decline->setObjectName(QStringLiteral("watchModeDecline"));
    paintTextButton(decline, kAccent);
    QPushButton* accept =
        dialog->addAction(AppLocale::t(QStringLiteral("watchModeAccept")), 1, AlertDialog::Filled);
    accept->setObjectName(QStringLiteral("watchModeAccept"));
    paintFilledButton(accept, kAccent);

    QPointer<HomePageState> self(this);
    connect(dialog, &AlertDialog::finished, this, [self](int result) {
        // A dismissal leaves isWatchMode as it was, while any other result writes it: 1 turns it
        // on, 0 turns it off.
        if (!self || result == AlertDialog::Dismissed) return;
        self->isWatchMode = result == 1;
        self->setState();
    });
    dialog->open();
}

// Built like the watch question, but its two answers differ in kind: 0 ends the program and 1
// switches to the round presentation.
void HomePageState::showRoundScreenDialog() {
    auto* dialog = new AlertDialog(rootWidget());
    dialog->setObjectName(QStringLiteral("roundScreenDialog"));
    dialog->setBarrierDismissible(false);
    // Asked once (the key is stored as it opens): only its buttons answer it.
    dialog->setEscapeDismissible(false);
    dialog->setMaximumCardWidth(400);
    dialog->setScreenInsets(16);
    setCornerRadius(dialog, 16);
    dialog->setTitle(AppLocale::t(QStringLiteral("roundScreenTitle")), makeIcon(Icon::EmptyCircle, kOrange),
                     kOrange);

    QWidget* content = column();
    content->layout()->addWidget(textLabel(AppLocale::t(QStringLiteral("roundScreenText")), 14, kText));
    auto* warning = new QFrame(content);
    warning->setObjectName(QStringLiteral("roundScreenWarning"));
    // The rule names the object because QLabel is itself a QFrame: a bare QFrame selector would
    // also draw the border and background around a label inside the box.
    warning->setStyleSheet(
        QStringLiteral("QFrame#roundScreenWarning { background: rgba(255, 152, 0, 0.1);"
                       " border: 1px solid rgba(255, 152, 0, 0.5); border-radius: 8px; }"));
    auto* warningLayout = new QVBoxLayout(warning);
    warningLayout->setContentsMargins(12, 10, 12, 10);
    warningLayout->addWidget(
        textLabel(AppLocale::t(QStringLiteral("roundScreenWarning")), 13, kDarkOrange, QFont::Medium));
    content->layout()->addWidget(warning);
    content->layout()->addWidget(textLabel(AppLocale::t(QStringLiteral("roundScreenSquare")), 14, kText));
    dialog->setContent(content);

    QPushButton* quit = dialog->addAction(AppLocale::t(QStringLiteral("roundScreenQuit")), 0);
    quit->setObjectName(QStringLiteral("roundScreenQuit"));
    paintTextButton(quit, kOrange);
    QPushButton* keep =
        dialog->addAction(AppLocale::t(QStringLiteral("roundScreenContinue")), 1, AlertDialog::Filled);
    keep->setObjectName(QStringLiteral("roundScreenContinue"));
    paintFilledButton(keep, kOrange);

    // The connection ends with this page, as `this` is its context; the guarded pointer keeps the
    // lambda from using a raw one.
    QPointer<HomePageState> self(this);
    connect(dialog, &AlertDialog::finished, this, [self](int result) {
        if (!self) return;
        // Only 0 and 1 act here; another result leaves the state untouched.
        if (result == 0) {
            // The button says it ends the program, so it does, the orderly way.
            startTask(self->quitAfterSavingGame());
        } else if (result == 1) {
            self->isRoundScreen = true;
            self->setState();
        }
    });
    dialog->open();
}
