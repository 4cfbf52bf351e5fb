/*
 * Lets the user edit a private copy of the settings and hands it to HomePageState in one go. The
 * constructor takes the copy from a snapshot, build() creates the controls for one of two layouts,
 * and refresh() then shows the copy in them, so building has to come first. apply() puts the copy
 * back into the controller, redraws and saves. Signals from the controller lead back to refresh(),
 * and replaced stored values also restart the copy, since the controller can change while the
 * dialog is open.
 */
#include "settings/settings_dialog.h"

#include "settings/settings_layout.h"
#include "settings/settings_widgets.h"
#include "shell/app_locale.h"
#include "shell/home_controller.h"
#include "common/detached_task.h"

#include <QEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QColor kAccent(kAccentColor);

} // namespace

void HomePageState::showSettingsDialog() {
    auto* dialog = new SettingsDialog(this, isWatchMode ? SettingsLayout::Compact : SettingsLayout::Standard);
    dialog->open();
}

// `state` is dereferenced at once and must not be null. m_startedFrom is initialised from m_copy,
// which works because the class declares m_copy before it.
SettingsDialog::SettingsDialog(HomePageState* state, SettingsLayout layout)
    : AlertDialog(state->rootWidget()), m_state(state), m_layout(layout),
      m_copy(appearance::workingCopyOf(state->settingsSnapshot())), m_startedFrom(m_copy) {
    // The slot answers through the bool pointer it is given, so it has to run before the emitting
    // call goes on; a queued call would write the answer too late.
    connect(state, &HomePageState::storedDataReplaced, this, &SettingsDialog::takeReplacedValues,
            Qt::DirectConnection);
    QString cardStyle = card()->styleSheet();
    cardStyle += QStringLiteral("\nQFrame#alertCard { background: #F3F1F8; }");
    if (layout == SettingsLayout::Standard) {
        setObjectName(QStringLiteral("settingsDialog"));
        card()->setStyleSheet(cardStyle);
        m_cancel = addAction(QString(), 0);
        m_cancel->setObjectName(QStringLiteral("settingsCancel"));
        m_save = addButton(QString(), Filled);
        m_save->setObjectName(QStringLiteral("settingsSave"));
        m_save->setStyleSheet(QStringLiteral("QPushButton { background: #667EEA; color: white; }"
                                             "QPushButton:hover { background: #7489EE; }"));
        connect(m_save, &QPushButton::clicked, this, &SettingsDialog::apply);
    } else {
        setObjectName(QStringLiteral("compactSettingsDialog"));
        cardStyle.replace(QStringLiteral("border-radius: 28px"), QStringLiteral("border-radius: 16px"));
        card()->setStyleSheet(cardStyle);
        card()->setMinimumWidth(120);
        card()->setMaximumWidth(QWIDGETSIZE_MAX);
        card()->layout()->setContentsMargins(0, 0, 0, 0);
        card()->layout()->setSpacing(0);
        setScreenInsets(8, true);
        setMaximumCardHeight(500);
    }
    build();
    if (QWidget* root = parentWidget()) root->installEventFilter(this);
    connect(state, &HomePageState::changed, this, &SettingsDialog::refresh);
    refresh();
}

void SettingsDialog::build() {
    m_builtLanguage = AppLocale::currentLanguage;
    // The lists hold controls of the content built before; a rebuild without clearing would keep
    // them beside the new ones. Resetting m_previewPath makes the next refresh set the new
    // preview.
    m_switches.clear();
    m_styleChips.clear();
    m_orientationChips.clear();
    m_previewPath.reset();
    if (m_layout == SettingsLayout::Standard) {
        setTitle(AppLocale::t(QStringLiteral("settings")), makeIcon(Icon::Gear, kAccent, 28));
        setContent(buildStandard());
        m_cancel->setText(AppLocale::t(QStringLiteral("cancel")));
        m_save->setText(AppLocale::t(QStringLiteral("save")));
        fitContentWidth();
    } else {
        setContent(buildCompact());
    }
}

bool SettingsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) fitContentWidth();
    return AlertDialog::eventFilter(watched, event);
}

// The standard layout's content is 85 % of the window's width, between 300 and 420 pixels, and
// never wider than the card has room for: in a window too narrow for it the rows would be cut at the
// card's right edge.
void SettingsDialog::fitContentWidth() {
    if (m_layout != SettingsLayout::Standard || !m_scroll || !parentWidget()) return;
    const int windowWidth = parentWidget()->width();
    const QMargins margins = card()->layout()->contentsMargins();
    const int sides = margins.left() + margins.right();
    // With a window of 450, an inset of 16 and side margins of 24 each, the room is 450 - 32 - 48
    // = 370 (if the card's minimum width is below 418); 85 % of the window is 382, so the content
    // gets 370. The room wins even over the lower bound of 300.
    const int room = std::max(windowWidth - 2 * screenInset(), card()->minimumWidth()) - sides;
    m_scroll->setFixedWidth(std::min(std::clamp(int(windowWidth * 0.85), 300, 420), room));
}

QWidget* SettingsDialog::buildStandard() {
    m_scroll = new ContentScroller(nullptr);
    m_scroll->setObjectName(QStringLiteral("settingsScroll"));
    m_scrollContent = new QWidget;
    auto* column = new QVBoxLayout(m_scrollContent);
    column->setContentsMargins(0, 0, 8, 0);
    column->setSpacing(8);
    auto section = [&](const QString& caption, QWidget* box) {
        if (column->count() > 0) column->addSpacing(8);
        column->addWidget(sectionCaption(caption, m_scrollContent));
        column->addWidget(box);
    };
    section(AppLocale::t(QStringLiteral("preferences")), buildPreferences(m_scrollContent));
    section(AppLocale::t(QStringLiteral("settingsThemeCaption")), buildThemes(m_scrollContent, 4, 0.72));
    column->addWidget(buildCustomThemeColorRow(m_scrollContent));
    section(AppLocale::t(QStringLiteral("settingsCardStyleCaption")), buildCardStyle(m_scrollContent));
    section(AppLocale::t(QStringLiteral("settingsPictureCaption")), buildPicture(m_scrollContent));
    section(AppLocale::t(QStringLiteral("other")), buildOther(m_scrollContent, false));
    column->addStretch(1);
    m_scroll->setWidget(m_scrollContent);
    m_scrollContent->setAutoFillBackground(false); // the scroller turned it on
    return m_scroll;
}

void SettingsDialog::leaveThen(std::function<void()> next) {
    done(0);
    next();
}

void SettingsDialog::pickColor(Argb SettingsWorkingCopy::*field) {
    // The lambda captures nothing: a coroutine's parameters live on in its frame across the wait,
    // while captures would go with the lambda object. During the wait the dialog may be destroyed,
    // hence the QPointer and the check after it.
    auto run = [](QPointer<SettingsDialog> self, Argb SettingsWorkingCopy::*target,
                  Argb initial) -> QCoro::Task<> {
        const std::optional<Argb> color =
            co_await ColorPickerDialog::pick(initial, self ? self->parentWidget() : nullptr);
        if (!self || !color) co_return;
        self->m_copy.*target = *color;
        self->refresh();
    };
    startTask(run(this, field, m_copy.*field));
}

void SettingsDialog::apply() {
    if (isFinished()) return;
    QPointer<HomePageState> state = m_state;
    if (!state) {
        done(Dismissed);
        return;
    }
    // A fresh snapshot is the base, so that settings the dialog does not edit keep the values they
    // have now, not those from when it was opened.
    SettingsSnapshot s = state->settingsSnapshot();
    appearance::copyBack(m_copy, m_layout, s);
    state->applySettingsSnapshot(s);
    if (m_layout == SettingsLayout::Standard) state->initLanguage();
    // Closing comes before the redraw because refresh() rebuilds the content for a new language
    // only while the dialog is unfinished.
    done(1);
    state->setState();
    state->saveSettings();
}

void SettingsDialog::takeReplacedValues(bool* editsDropped) {
    if (isFinished() || !m_state) return;
    // The comparison has to precede the overwriting below. The flag is only ever raised, not
    // cleared, so the caller must start it at false; a null pointer is accepted.
    if (editsDropped && m_copy != m_startedFrom) *editsDropped = true;
    m_copy = appearance::workingCopyOf(m_state->settingsSnapshot());
    m_startedFrom = m_copy;
    refresh();
}

void SettingsDialog::refresh() {
    // An import can bring another language while the dialog is open: it is built anew in it.
    if (!isFinished() && m_builtLanguage != AppLocale::currentLanguage) build();
    refreshPreferences();
    refreshThemes();
    refreshCardStyle();
    refreshPicture();
    refreshRotation();
}
