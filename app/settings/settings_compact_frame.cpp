// The compact layout's frame: its header band, the scrolled sections, the strip of recent games
// and its own button row.

#include "catalog/game_catalog.h"
#include "catalog/game_picture.h"
#include "settings/settings_dialog.h"
#include "settings/settings_layout.h"
#include "settings/settings_widgets.h"
#include "shell/app_locale.h"
#include "shell/home_controller.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Assembles the compact layout as one column: header band, scrolled sections, button row. The
// scroller alone takes the spare height, so the header and the buttons stay in place while the
// sections move. buildCompact() collects the sections from the other build methods and leaves out
// the recent games, caption included, when buildCompactRecent() returns null. Save runs apply(),
// Cancel closes the dialog without it, and a click on a recent game goes through leaveThen()
// before the game is opened.
const QColor kAccent(kAccentColor);

// A recent game's picture of the compact strip: 44 by 44, corners rounded by 8, a glyph of 28.
QPixmap recentPicture(const QString& iconPath, qreal dpr) {
    return recentGamePicture(iconPath, 44, 8, 28, kAccent, dpr);
}

} // namespace

// Returns a widget without a parent, which the caller has to place or delete. Also sets m_scroll
// and m_scrollContent.
QWidget* SettingsDialog::buildCompact() {
    auto* whole = new QWidget;
    auto* outer = new QVBoxLayout(whole);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* header = new QFrame(whole);
    header->setObjectName(QStringLiteral("compactSettingsHeader"));
    // The selector names the object because QLabel is itself a QFrame: a plain QFrame rule would
    // also give the icon and the title the background and rounded corners.
    header->setStyleSheet(QStringLiteral("QFrame#compactSettingsHeader { background: #667EEA;"
                                         " border-top-left-radius: 16px; border-top-right-radius: 16px; }"));
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(16, 12, 16, 12);
    headerRow->setSpacing(8);
    auto* icon = new QLabel(header);
    icon->setPixmap(iconPixmap(Icon::Gear, 20, Qt::white, devicePixelRatioF()));
    auto* title = new QLabel(AppLocale::t(QStringLiteral("settings")), header);
    title->setObjectName(QStringLiteral("compactSettingsTitle"));
    title->setStyleSheet(QStringLiteral("color: white; font-size: 16px; font-weight: 600;"));
    headerRow->addWidget(icon);
    headerRow->addWidget(title, 1);
    outer->addWidget(header);

    m_scroll = new ContentScroller(whole);
    m_scroll->setObjectName(QStringLiteral("settingsScroll"));
    m_scrollContent = new QWidget;
    auto* column = new QVBoxLayout(m_scrollContent);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    // Adds a caption and its box. Sections after the first get 4px on top of the column's spacing
    // of 8, so 12px separate a caption from the box above it.
    auto section = [&](const QString& caption, QWidget* box) {
        if (column->count() > 0) column->addSpacing(4);
        column->addWidget(sectionCaption(caption, m_scrollContent));
        column->addWidget(box);
    };
    section(AppLocale::t(QStringLiteral("preferences")), buildCompactPreferences(m_scrollContent));
    section(AppLocale::t(QStringLiteral("rotateScreen")), buildRotation(m_scrollContent));
    // The caption is added only along with a box, so an absent strip leaves no heading behind.
    if (QWidget* recent = buildCompactRecent(m_scrollContent))
        section(AppLocale::t(QStringLiteral("settingsRecentCaption")), recent);
    section(AppLocale::t(QStringLiteral("settingsThemeCaption")), buildThemes(m_scrollContent, 3, 0.75));
    // Added without a caption of its own, so it reads as part of the theme section above.
    column->addWidget(buildCustomThemeColorRow(m_scrollContent));
    section(AppLocale::t(QStringLiteral("other")), buildOther(m_scrollContent, true));
    // Keeps the sections at the top when they are shorter than the visible area.
    column->addStretch(1);
    m_scroll->setWidget(m_scrollContent);
    // Has to stay after setWidget(), which would turn the fill on again.
    m_scrollContent->setAutoFillBackground(false); // the scroller turned it on
    outer->addWidget(m_scroll, 1);

    auto* buttons = new QWidget(whole);
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(12, 8, 12, 12);
    buttonRow->setSpacing(8);
    auto* cancel = new QPushButton(AppLocale::t(QStringLiteral("cancel")), buttons);
    cancel->setObjectName(QStringLiteral("settingsCancel"));
    cancel->setAccessibleName(cancel->text());
    cancel->setStyleSheet(QStringLiteral("QPushButton { color: #667EEA; background: transparent; border: 1px "
                                         "solid #C5CAE0; border-radius: 18px;"
                                         " padding: 8px; font-size: 14px; font-weight: 600; }"));
    auto* save = new QPushButton(AppLocale::t(QStringLiteral("save")), buttons);
    save->setObjectName(QStringLiteral("settingsSave"));
    save->setAccessibleName(save->text());
    save->setStyleSheet(
        QStringLiteral("QPushButton { color: white; background: #667EEA; border: none;"
                       " border-radius: 18px; padding: 8px; font-size: 14px; font-weight: 600; }"
                       "QPushButton:hover { background: #7489EE; }"));
    for (QPushButton* button : {cancel, save}) {
        button->setCursor(Qt::PointingHandCursor);
        // Push buttons in a dialog are auto-default, so Enter pressed in another field could
        // otherwise trigger Cancel or Save.
        button->setAutoDefault(false);
        buttonRow->addWidget(button, 1);
    }
    connect(cancel, &QPushButton::clicked, this, [this] { done(0); });
    connect(save, &QPushButton::clicked, this, &SettingsDialog::apply);
    outer->addWidget(buttons);
    return whole;
}

// Returns null when there is no state or no recent id; callers must check before adding the result
// to a layout.
QWidget* SettingsDialog::buildCompactRecent(QWidget* parent) {
    if (!m_state || m_state->recentGameIds.isEmpty()) return nullptr;
    QVBoxLayout* box = nullptr;
    QWidget* frame = sectionBox(parent, &box, 8);
    // Created without a parent because the scroll area takes ownership in setWidget() below.
    auto* strip = new QWidget;
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    for (const QString& id : m_state->recentGameIds) {
        const Game* game = findGameById(id);
        if (!game) continue; // takes no space
        auto* item = new QToolButton(strip);
        item->setObjectName(QStringLiteral("compactRecent_") + game->id);
        item->setAccessibleName(game->displayName());
        item->setToolTip(game->displayName());
        item->setIcon(QIcon(recentPicture(m_state->gameIconPath(*game), devicePixelRatioF())));
        item->setIconSize(QSize(44, 44));
        item->setFixedSize(48, 52);
        item->setAutoRaise(true);
        item->setCursor(Qt::PointingHandCursor);
        // The handler keeps its own copy of the game, so a later click does not depend on the
        // pointer from the lookup.
        const Game chosen = *game;
        connect(item, &QToolButton::clicked, this, [this, chosen] {
            // The action given to leaveThen() captures this guarded pointer instead of the dialog,
            // so it needs nothing of the dialog when it runs and does nothing if the state has
            // been destroyed by then.
            QPointer<HomePageState> state = m_state;
            leaveThen([state, chosen] {
                if (state) state->openGame(chosen);
            });
        });
        row->addWidget(item);
    }
    // Takes up the spare width so that a few games stay together on the left.
    row->addStretch(1);
    auto* scroller = new QScrollArea(frame);
    scroller->setObjectName(QStringLiteral("compactRecentStrip"));
    scroller->setWidget(strip);
    // The strip widens to fill the view but never shrinks below its contents: six games need 6 *
    // 48 + 5 * 8 = 328px, and in a narrower view the strip extends past the edge and can be
    // scrolled sideways.
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    // Viewport and strip paint their own backgrounds, so both fills are cleared for the section
    // box to show through. The strip's must be cleared after setWidget(), which turns it on.
    scroller->viewport()->setAutoFillBackground(false);
    strip->setAutoFillBackground(false);
    // Equal to the fixed height of the buttons, so nothing is cut off or left to scroll
    // vertically. Change the two together.
    scroller->setFixedHeight(52);
    box->addWidget(scroller);
    return frame;
}
