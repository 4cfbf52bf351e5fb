/*
 * Builds the card of in-game tools and keeps it in step with the state. The controls call into the
 * state, and refresh() copies its values and the translated texts back on each change signal, with
 * the signals of the slider and check boxes blocked meanwhile. The note editor has its own path:
 * typing marks the note as pending and starts a timer, commitNote() stores it under the game it
 * was typed for, and loadNote() commits before it shows another text. Pending text is also stored
 * when the panel hides or is destroyed, or when the state asks for it.
 */
#include "tools/game_tools_panel.h"

#include "common/detached_task.h"
#include "common/icons.h"
#include "shell/app_locale.h"
#include "shell/app_style.h"
#include "shell/home_controller.h"
#include "tools/view_settings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {
// The card's own colours: it is opaque, so it reads the same over every theme and picture.
const QColor kInk(0xFF1B1B21);
const QColor kMuted(0xFF46464F);

// The selectors match the class name GameToolsPanel and the object names toolsTitle and
// toolsClose, so renaming one of those in the code silently loses its styling. The scheme's
// colours are read when this is called.
QString panelStyle() {
    const ColorScheme& c = appColors();
    return QStringLiteral(
               "GameToolsPanel { background: %1; border: 1px solid %2; border-radius: 12px; }"
               "GameToolsPanel QLabel { color: %3; font-size: 13px; }"
               "GameToolsPanel QLabel#toolsTitle { font-size: 15px; font-weight: 600; }"
               "GameToolsPanel QPushButton { color: %3; background: %4; border: none; border-radius: 8px;"
               " padding: 7px 10px; font-size: 13px; text-align: left; }"
               "GameToolsPanel QPushButton:hover { background: %5; }"
               "GameToolsPanel QPushButton:focus, GameToolsPanel QToolButton:focus, GameToolsPanel "
               "QCheckBox:focus"
               " { outline: none; border: 2px solid %6; }"
               "GameToolsPanel QToolButton { color: %3; background: %4; border: none; border-radius: 8px;"
               " padding: 4px; }"
               "GameToolsPanel QToolButton#toolsClose { background: transparent; }"
               "GameToolsPanel QCheckBox { color: %3; font-size: 13px; spacing: 8px; border-radius: 6px; "
               "padding: 2px; }"
               "GameToolsPanel QPlainTextEdit { color: %3; background: white; border: 1px solid %2;"
               " border-radius: 8px; font-size: 13px; padding: 4px; }")
        .arg(c.surface.name(), c.outline.name(), kInk.name(), c.surfaceVariant.name(),
             c.primaryContainer.name(), c.primary.name());
}

// For buttons that show only an icon: the text reaches the user as a tooltip and a screen reader
// as the name.
void name(QWidget* widget, const QString& text) {
    widget->setAccessibleName(text);
    widget->setToolTip(text);
}
} // namespace

GameToolsPanel::GameToolsPanel(HomePageState* state, QWidget* parent) : QFrame(parent), m_state(state) {
    setObjectName(QStringLiteral("gameToolsPanel"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(panelStyle());
    // The frame itself takes no focus; its controls do. Keys they leave unhandled still travel up
    // to keyPressEvent().
    setFocusPolicy(Qt::NoFocus);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 10, 10, 14);
    column->setSpacing(8);

    auto* header = new QHBoxLayout;
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("toolsTitle"));
    header->addWidget(m_title, 1);
    m_close = new QToolButton(this);
    m_close->setObjectName(QStringLiteral("toolsClose"));
    m_close->setIcon(makeIcon(Icon::Close, kInk, 18));
    m_close->setIconSize(QSize(18, 18));
    m_close->setCursor(Qt::PointingHandCursor);
    header->addWidget(m_close);
    column->addLayout(header);

    auto* actions = new QGridLayout;
    actions->setSpacing(6);
    m_pause = addButton(QStringLiteral("toolsPause"));
    m_restart = addButton(QStringLiteral("toolsRestart"));
    m_restart->setIcon(makeIcon(Icon::Refresh, kInk, 18));
    m_fullScreen = addButton(QStringLiteral("toolsFullScreen"));
    m_screenshot = addButton(QStringLiteral("toolsScreenshot"));
    m_screenshot->setIcon(makeIcon(Icon::Camera, kInk, 18));
    actions->addWidget(m_pause, 0, 0);
    actions->addWidget(m_restart, 0, 1);
    actions->addWidget(m_fullScreen, 1, 0);
    actions->addWidget(m_screenshot, 1, 1);
    column->addLayout(actions);

    auto* zoom = new QHBoxLayout;
    zoom->setSpacing(6);
    m_zoomCaption = new QLabel(this);
    zoom->addWidget(m_zoomCaption, 1);
    m_zoomOut = new QToolButton(this);
    m_zoomOut->setObjectName(QStringLiteral("toolsZoomOut"));
    m_zoomOut->setIcon(makeIcon(Icon::ZoomOut, kInk, 18));
    m_zoomValue = new QLabel(this);
    m_zoomValue->setObjectName(QStringLiteral("toolsZoomValue"));
    m_zoomValue->setMinimumWidth(48);
    m_zoomValue->setAlignment(Qt::AlignCenter);
    m_zoomIn = new QToolButton(this);
    m_zoomIn->setObjectName(QStringLiteral("toolsZoomIn"));
    m_zoomIn->setIcon(makeIcon(Icon::ZoomIn, kInk, 18));
    // StrongFocus adds focus by click, as a QToolButton by default takes it only from the Tab key.
    for (QToolButton* button : {m_zoomOut, m_zoomIn}) {
        button->setIconSize(QSize(18, 18));
        button->setCursor(Qt::PointingHandCursor);
        button->setFocusPolicy(Qt::StrongFocus);
    }
    zoom->addWidget(m_zoomOut);
    zoom->addWidget(m_zoomValue);
    zoom->addWidget(m_zoomIn);
    m_zoomReset = new QPushButton(this);
    m_zoomReset->setObjectName(QStringLiteral("toolsZoomReset"));
    m_zoomReset->setCursor(Qt::PointingHandCursor);
    zoom->addWidget(m_zoomReset);
    column->addLayout(zoom);

    auto* sound = new QHBoxLayout;
    sound->setSpacing(8);
    m_soundCaption = new QLabel(this);
    sound->addWidget(m_soundCaption);
    m_volume = new QSlider(Qt::Horizontal, this);
    m_volume->setObjectName(QStringLiteral("toolsVolume"));
    // Each step is a tenth of the full volume, so 0.7 in the state is step 7 here.
    m_volume->setRange(0, 10);
    m_volume->setPageStep(1);
    sound->addWidget(m_volume, 1);
    column->addLayout(sound);
    m_soundCaption->setBuddy(m_volume);

    m_mute = new QCheckBox(this);
    m_mute->setObjectName(QStringLiteral("toolsMute"));
    m_mute->setCursor(Qt::PointingHandCursor);
    column->addWidget(m_mute);

    auto* keys = new QHBoxLayout;
    m_keys = new QCheckBox(this);
    m_keys->setObjectName(QStringLiteral("toolsTouchKeys"));
    m_keys->setCursor(Qt::PointingHandCursor);
    keys->addWidget(m_keys, 1);
    m_editKeys = addButton(QStringLiteral("toolsEditKeys"));
    m_editKeys->setIcon(makeIcon(Icon::Keyboard, kInk, 18));
    keys->addWidget(m_editKeys);
    column->addLayout(keys);
    m_padKeys = addButton(QStringLiteral("toolsPadKeys"));
    m_padKeys->setIcon(makeIcon(Icon::Gamepad, kInk, 18));
    column->addWidget(m_padKeys);

    m_noteCaption = new QLabel(this);
    m_noteCaption->setObjectName(QStringLiteral("toolsNotesCaption"));
    column->addWidget(m_noteCaption);
    m_note = new QPlainTextEdit(this);
    m_note->setObjectName(QStringLiteral("toolsNote"));
    // Without this, Tab would insert a tab character and keyboard users could not tab out of the
    // note.
    m_note->setTabChangesFocus(true);
    m_note->setMinimumHeight(48);
    m_noteCaption->setBuddy(m_note);
    column->addWidget(m_note, 1);

    // The timer restarts on each edit, so a note is stored once typing has paused for
    // kNoteDelayMs, not at each keystroke.
    m_noteTimer = new QTimer(this);
    m_noteTimer->setSingleShot(true);
    m_noteTimer->setInterval(kNoteDelayMs);
    connect(m_noteTimer, &QTimer::timeout, this, &GameToolsPanel::commitNote);
    connect(m_note, &QPlainTextEdit::textChanged, this, [this] {
        // setPlainText() emits textChanged too. Without this flag, a note that was just loaded
        // would count as typed and be written back.
        if (m_loadingNote) return;
        m_notePending = true;
        m_noteTimer->start();
    });

    connect(m_close, &QToolButton::clicked, this, [this] {
        if (m_state) m_state->setGameToolsVisible(false);
    });
    connect(m_pause, &QPushButton::clicked, this, [this] {
        if (m_state) startTask(m_state->setGamePaused(!m_state->isGamePaused));
    });
    connect(m_restart, &QPushButton::clicked, this, [this] {
        if (m_state) m_state->restartGame();
    });
    connect(m_fullScreen, &QPushButton::clicked, this, [this] {
        if (m_state) m_state->setGameFullScreen(!m_state->isGameFullScreen);
    });
    connect(m_screenshot, &QPushButton::clicked, this, [this] {
        if (m_state) startTask(m_state->takeGameScreenshot());
    });
    connect(m_zoomOut, &QToolButton::clicked, this, [this] {
        if (m_state) m_state->stepGameZoom(-1);
    });
    connect(m_zoomIn, &QToolButton::clicked, this, [this] {
        if (m_state) m_state->stepGameZoom(1);
    });
    connect(m_zoomReset, &QPushButton::clicked, this, [this] {
        if (m_state) m_state->setGameZoom(1.0);
    });
    connect(m_mute, &QCheckBox::toggled, this, [this](bool on) {
        if (m_state && on != m_state->currentViewSetting().muted) m_state->setGameMuted(on);
    });
    // Comparing rounded steps keeps finer volumes intact: 0.74 shows as step 7, and a report of
    // step 7 does not turn it into 0.7. The state's field is set before the task starts, so a
    // refresh in the meantime does not pull the slider back.
    connect(m_volume, &QSlider::valueChanged, this, [this](int step) {
        if (!m_state || std::lround(m_state->webViewVolume * 10) == step) return;
        m_state->webViewVolume = step / 10.0;
        startTask(m_state->setWebViewVolume(m_state->webViewVolume));
    });
    connect(m_keys, &QCheckBox::toggled, this, [this](bool on) {
        if (m_state) m_state->setVirtualKeyboardEnabled(on);
    });
    connect(m_editKeys, &QPushButton::clicked, this, [this] {
        // The touch keys are switched on first, as there would be nothing to lay out if the box
        // was unchecked. The editing flag is a plain assignment, so setState() comes last, when
        // all the values are in place.
        if (!m_state) return;
        // The keys are laid out on the game itself: the panel gives way.
        m_state->setVirtualKeyboardEnabled(true);
        m_state->touchKeysEditing = true;
        m_state->setGameToolsVisible(false);
        m_state->setState();
    });
    connect(m_padKeys, &QPushButton::clicked, this, [this] {
        if (m_state) m_state->showPadMappingEditor();
    });
    connect(state, &HomePageState::changed, this, &GameToolsPanel::refresh);
    // The direct connection runs the commit inside the emit, so the note has been handed to the
    // state by the time the emitting code continues.
    connect(state, &HomePageState::gameEditsDue, this, &GameToolsPanel::commitNote, Qt::DirectConnection);
    connect(
        state, &HomePageState::storedDataReplaced, this,
        [this](bool*) {
            // An import or a reset brought other notes: the editor shows the stored one.
            m_noteTimer->stop();
            // Clearing the id first makes the commitNote() call within loadNote() discard what was
            // being typed: it resets the pending flag but stores nothing without a game. Otherwise
            // the old text would overwrite the note that was just brought in.
            m_noteGameId.clear();
            loadNote();
        },
        Qt::DirectConnection);
    // The widgets are created without texts or state; this first call fills them in.
    refresh();
}

// The editor is still alive here, because child widgets are deleted later, in the base class
// destructor.
GameToolsPanel::~GameToolsPanel() {
    commitNote();
}

// The button gets a parent but no text or place: the caller adds it to a layout, and refresh()
// sets its caption.
QPushButton* GameToolsPanel::addButton(const QString& objectName) {
    auto* button = new QPushButton(this);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    button->setIconSize(QSize(18, 18));
    return button;
}

// Rewrites all captions each time, so a change of language needs no separate handling. Values are
// compared before they are set, which leaves a control alone when it already agrees with the
// state.
void GameToolsPanel::refresh() {
    if (!m_state) return;
    const HomePageState& s = *m_state;
    m_title->setText(AppLocale::t(QStringLiteral("gameTools")));
    name(m_close, AppLocale::t(QStringLiteral("toolsClose")));
    const auto label = [](QAbstractButton* button, const QString& key) {
        button->setText(AppLocale::t(key));
        button->setAccessibleName(button->text());
    };
    label(m_pause, s.isGamePaused ? QStringLiteral("toolsResume") : QStringLiteral("toolsPause"));
    m_pause->setIcon(makeIcon(s.isGamePaused ? Icon::Play : Icon::Pause, kInk, 18));
    label(m_restart, QStringLiteral("toolsRestart"));
    label(m_fullScreen,
          s.isGameFullScreen ? QStringLiteral("toolsLeaveFullScreen") : QStringLiteral("toolsFullScreen"));
    m_fullScreen->setIcon(makeIcon(s.isGameFullScreen ? Icon::Restore : Icon::Maximize, kInk, 18));
    label(m_screenshot, QStringLiteral("toolsScreenshot"));
    m_zoomCaption->setText(AppLocale::t(QStringLiteral("toolsZoom")));
    name(m_zoomOut, AppLocale::t(QStringLiteral("toolsZoomOut")));
    name(m_zoomIn, AppLocale::t(QStringLiteral("toolsZoomIn")));
    const viewsettings::GameViewSetting view = s.currentViewSetting();
    m_zoomValue->setText(viewsettings::zoomPercentText(view.zoom));
    m_zoomValue->setAccessibleName(AppLocale::t(QStringLiteral("toolsZoomLevel")) + QLatin1Char(' ') +
                                   m_zoomValue->text());
    // The small tolerance absorbs floating point error: a zoom that lands a hair short of a limit
    // still counts as being at it, and the button turns off.
    m_zoomOut->setEnabled(view.zoom > viewsettings::kMinZoom + 1e-6);
    m_zoomIn->setEnabled(view.zoom < viewsettings::kMaxZoom - 1e-6);
    label(m_zoomReset, QStringLiteral("toolsZoomReset"));
    m_soundCaption->setText(AppLocale::t(QStringLiteral("toolsSound")));
    m_volume->setAccessibleName(AppLocale::t(QStringLiteral("volume")));
    m_volume->setToolTip(m_volume->accessibleName());
    // The same rounding as in the slider's handler, so both agree on which step a volume belongs
    // to.
    if (m_volume->value() != std::lround(s.webViewVolume * 10)) {
        const QSignalBlocker block(m_volume);
        m_volume->setValue(static_cast<int>(std::lround(s.webViewVolume * 10)));
    }
    label(m_mute, QStringLiteral("toolsMute"));
    if (m_mute->isChecked() != view.muted) {
        const QSignalBlocker block(m_mute);
        m_mute->setChecked(view.muted);
    }
    label(m_keys, QStringLiteral("toolsTouchKeys"));
    // The handler of this box passes on every toggle without comparing, so the blocker is what
    // stops a refresh from calling setVirtualKeyboardEnabled() again.
    if (m_keys->isChecked() != s.virtualKeyboardEnabled) {
        const QSignalBlocker block(m_keys);
        m_keys->setChecked(s.virtualKeyboardEnabled);
    }
    label(m_editKeys, QStringLiteral("toolsEditKeys"));
    label(m_padKeys, QStringLiteral("padMappingEdit"));
    m_noteCaption->setText(AppLocale::t(QStringLiteral("toolsNotes")));
    m_note->setPlaceholderText(AppLocale::t(QStringLiteral("toolsNotesHint")));
    m_note->setAccessibleName(AppLocale::t(QStringLiteral("toolsNotes")));
    // Another game, or notes replaced meanwhile (an import, a reset) while nothing is being typed.
    if (s.currentGameId.value_or(QString()) != m_noteGameId ||
        (!m_notePending && s.gameNotesRevision() != m_noteRevision))
        loadNote();
}

// Committing comes first, while m_noteGameId and the editor still belong to the previous game. If
// the user types in game A and the current game becomes B, the text is stored under A before B's
// note replaces it.
void GameToolsPanel::loadNote() {
    if (!m_state) return;
    commitNote();
    m_noteGameId = m_state->currentGameId.value_or(QString());
    const QString text = m_noteGameId.isEmpty() ? QString() : m_state->gameNote(m_noteGameId);
    // Recorded before the early return below. Otherwise an unchanged text would leave the revision
    // stale, and each refresh would load the note again.
    m_noteRevision = m_state->gameNotesRevision();
    // Setting the same text again would throw away the cursor position and the undo history.
    if (m_note->toPlainText() == text) return;
    m_loadingNote = true;
    m_note->setPlainText(text);
    m_loadingNote = false;
}

// Does nothing unless an edit is pending, so its several callers may overlap freely.
void GameToolsPanel::commitNote() {
    if (!m_notePending) return;
    // Cleared before the note is stored: if storing it leads to a refresh, a nested call finds
    // nothing pending and returns.
    m_notePending = false;
    m_noteTimer->stop();
    if (m_state && !m_noteGameId.isEmpty()) {
        m_state->setGameNote(m_noteGameId, m_note->toPlainText());
        // Takes over the revision after its own save, so that refresh() does not mistake it for a
        // change made elsewhere.
        m_noteRevision = m_state->gameNotesRevision();
    }
}

// Closing the panel stores the note at once instead of waiting for the timer.
void GameToolsPanel::hideEvent(QHideEvent* event) {
    commitNote();
    QFrame::hideEvent(event);
}

// Arrow keys get here only if the focused control did not use them; the volume slider, for one,
// keeps them for changing its value.
void GameToolsPanel::keyPressEvent(QKeyEvent* event) {
    // Arrow keys move among the controls, as in the dialogs.
    if (event->key() == Qt::Key_Down || event->key() == Qt::Key_Right) {
        focusNextChild();
        return;
    }
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Left) {
        focusPreviousChild();
        return;
    }
    QFrame::keyPressEvent(event);
}
