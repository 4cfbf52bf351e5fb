#include "settings/settings_dialog.h"

#include "catalog/game_catalog.h"
#include "catalog/home_icons.h"
#include "common/outside_addresses.h"
#include "settings/background_picture.h"
#include "settings/settings_widgets.h"
#include "settings/themes.h"
#include "shell/app_locale.h"
#include "shell/home_controller.h"
#include "support/detached_task.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QColor kAccent(0xFF667EEA);
constexpr int kPreviewHeight = 120;

// Reports the full height of its content, so that the dialog grows with it until the window
// limits it; only then does the content scroll.
class ContentScroller : public QScrollArea {
public:
    explicit ContentScroller(QWidget* parent) : QScrollArea(parent) {
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        viewport()->setAutoFillBackground(false);
        setStyleSheet(QStringLiteral(
            "QScrollArea { background: transparent; }"
            "QScrollBar:vertical { width: 6px; background: transparent; margin: 0; }"
            "QScrollBar::handle:vertical { background: rgba(0,0,0,0.25); border-radius: 3px; min-height: "
            "24px; }"
            "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
            "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"));
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        const QWidget* content = widget();
        if (!content) return 0;
        const int inner = width - 2 * frameWidth();
        return content->hasHeightForWidth() ? content->heightForWidth(inner) : content->sizeHint().height();
    }
    QSize sizeHint() const override {
        const QWidget* content = widget();
        const int width = content ? content->sizeHint().width() : 300;
        return {width, heightForWidth(this->width() > 0 ? this->width() : width)};
    }
    QSize minimumSizeHint() const override { return {100, 60}; }
};

// Children placed left to right, wrapped onto further lines, `spacing` apart both ways.
class WrapRow : public QWidget {
public:
    WrapRow(int spacing, QWidget* parent) : QWidget(parent), m_spacing(spacing) {
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    void add(QWidget* child) {
        child->setParent(this);
        m_children.append(child);
        place(width());
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return layoutFor(width, false); }
    QSize sizeHint() const override {
        int width = 0;
        for (QWidget* child : m_children)
            width += child->sizeHint().width() + m_spacing;
        return {width, heightForWidth(width)};
    }
    QSize minimumSizeHint() const override { return {60, heightForWidth(60)}; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        place(width());
    }

private:
    void place(int width) { layoutFor(width, true); }
    int layoutFor(int width, bool apply) const {
        int x = 0, y = 0, lineHeight = 0;
        for (QWidget* child : m_children) {
            if (child->isHidden() && apply) continue;
            const QSize hint = child->sizeHint();
            if (x > 0 && x + hint.width() > width) {
                x = 0;
                y += lineHeight + m_spacing;
                lineHeight = 0;
            }
            if (apply) child->setGeometry(x, y, hint.width(), hint.height());
            x += hint.width() + m_spacing;
            lineHeight = std::max(lineHeight, hint.height());
        }
        return y + lineHeight;
    }
    int m_spacing;
    QList<QWidget*> m_children;
};

QLabel* rowTitle(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: #1B1B21; font-size: 14px;"));
    return label;
}

QLabel* greyText(const QString& text, QWidget* parent, int pixelSize = 12) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #757575; font-size: %1px;").arg(pixelSize));
    return label;
}

QWidget* rowWidget(QWidget* parent, QHBoxLayout** layout, int minHeight = 48) {
    auto* row = new QWidget(parent);
    row->setMinimumHeight(minHeight);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 4, 0, 4);
    h->setSpacing(12);
    *layout = h;
    return row;
}

QSlider* makeSlider(int steps, const QString& objectName, const QString& name, QWidget* parent) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(objectName);
    slider->setAccessibleName(name);
    slider->setRange(0, steps);
    slider->setSingleStep(1);
    slider->setPageStep(1);
    slider->setTickPosition(QSlider::NoTicks);
    slider->setCursor(Qt::PointingHandCursor);
    slider->setStyleSheet(QStringLiteral(
        "QSlider::groove:horizontal { height: 4px; background: #DEE0FF; border-radius: 2px; }"
        "QSlider::sub-page:horizontal { background: #667EEA; border-radius: 2px; }"
        "QSlider::handle:horizontal { background: #667EEA; width: 18px; height: 18px; margin: -7px 0;"
        " border-radius: 9px; }"));
    return slider;
}

// The picture scaled to cover `size`, corners rounded by 8.
QPixmap previewPixmap(const QImage& picture, QSize size, qreal dpr) {
    QPixmap canvas(size * dpr);
    canvas.setDevicePixelRatio(dpr);
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), 8, 8);
    p.setClipPath(clip);
    const QSizeF scaled = QSizeF(picture.size()).scaled(QSizeF(size), Qt::KeepAspectRatioByExpanding);
    p.drawImage(QRectF((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2,
                       scaled.width(), scaled.height()),
                picture);
    return canvas;
}

// A recent game's picture of the compact strip: 44 by 44, corners rounded by 8, a glyph of 28.
QPixmap recentPicture(const QString& iconPath, qreal dpr) {
    return recentGamePicture(iconPath, 44, 8, 28, kAccent, dpr);
}

// Opens an outside page in the system's browser; says so when that failed.
void openPage(HomePageState* state, const char* address) {
    const QUrl url(QString::fromUtf8(address));
    UrlOpener* opener = state->services().urlOpener;
    if (!opener || !opener->openUrl(url))
        state->showSnackBar(QStringLiteral("无法打开链接：") + url.toString(), 3000);
}

} // namespace

void HomePageState::showSettingsDialog() {
    auto* dialog = new SettingsDialog(this, isWatchMode ? SettingsLayout::Compact : SettingsLayout::Standard);
    dialog->open();
}

SettingsDialog::SettingsDialog(HomePageState* state, SettingsLayout layout)
    : AlertDialog(state->rootWidget()), m_state(state), m_layout(layout),
      m_copy(appearance::workingCopyOf(state->settingsSnapshot())), m_startedFrom(m_copy) {
    connect(state, &HomePageState::storedDataReplaced, this, &SettingsDialog::takeReplacedValues);
    QString cardStyle = card()->styleSheet();
    cardStyle += QStringLiteral("\nQFrame#alertCard { background: #F3F1F8; }");
    if (layout == SettingsLayout::Standard) {
        setObjectName(QStringLiteral("settingsDialog"));
        card()->setStyleSheet(cardStyle);
        setTitle(AppLocale::t(QStringLiteral("settings")), settingsIcon(SettingsIcon::Gear, kAccent, 28));
        setContent(buildStandard());
        addAction(QStringLiteral("取消"), 0)->setObjectName(QStringLiteral("settingsCancel"));
        QPushButton* save = addButton(AppLocale::t(QStringLiteral("save")), Filled);
        save->setObjectName(QStringLiteral("settingsSave"));
        save->setStyleSheet(QStringLiteral("QPushButton { background: #667EEA; color: white; }"
                                           "QPushButton:hover { background: #7489EE; }"));
        connect(save, &QPushButton::clicked, this, &SettingsDialog::apply);
        fitContentWidth();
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
        setContent(buildCompact());
    }
    if (QWidget* root = parentWidget()) root->installEventFilter(this);
    connect(state, &HomePageState::changed, this, &SettingsDialog::refresh);
    refresh();
}

bool SettingsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) fitContentWidth();
    return AlertDialog::eventFilter(watched, event);
}

// The standard layout's content is 85 % of the window's width, between 300 and 420 pixels.
void SettingsDialog::fitContentWidth() {
    if (m_layout != SettingsLayout::Standard || !m_scroll || !parentWidget()) return;
    const int width = std::clamp(int(parentWidget()->width() * 0.85), 300, 420);
    m_scroll->setFixedWidth(width);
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
    section(QStringLiteral("背景主题"), buildThemes(m_scrollContent, 4, 0.72));
    column->addWidget(buildCustomThemeColorRow(m_scrollContent));
    section(QStringLiteral("图标样式"), buildCardStyle(m_scrollContent));
    section(QStringLiteral("自定义背景"), buildPicture(m_scrollContent));
    section(QStringLiteral("其他"), buildOther(m_scrollContent, false));
    column->addStretch(1);
    m_scroll->setWidget(m_scrollContent);
    m_scrollContent->setAutoFillBackground(false); // the scroller turned it on
    return m_scroll;
}

QWidget* SettingsDialog::buildCompact() {
    auto* whole = new QWidget;
    auto* outer = new QVBoxLayout(whole);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* header = new QFrame(whole);
    header->setObjectName(QStringLiteral("compactSettingsHeader"));
    header->setStyleSheet(QStringLiteral("QFrame#compactSettingsHeader { background: #667EEA;"
                                         " border-top-left-radius: 16px; border-top-right-radius: 16px; }"));
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(16, 12, 16, 12);
    headerRow->setSpacing(8);
    auto* icon = new QLabel(header);
    icon->setPixmap(settingsPixmap(SettingsIcon::Gear, Qt::white, 20, devicePixelRatioF()));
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
    auto section = [&](const QString& caption, QWidget* box) {
        if (column->count() > 0) column->addSpacing(4);
        column->addWidget(sectionCaption(caption, m_scrollContent));
        column->addWidget(box);
    };
    section(AppLocale::t(QStringLiteral("preferences")), buildCompactPreferences(m_scrollContent));
    section(AppLocale::t(QStringLiteral("rotateScreen")), buildRotation(m_scrollContent));
    if (QWidget* recent = buildCompactRecent(m_scrollContent)) section(QStringLiteral("最近游玩"), recent);
    section(QStringLiteral("背景主题"), buildThemes(m_scrollContent, 3, 0.75));
    column->addWidget(buildCustomThemeColorRow(m_scrollContent));
    section(AppLocale::t(QStringLiteral("other")), buildOther(m_scrollContent, true));
    column->addStretch(1);
    m_scroll->setWidget(m_scrollContent);
    m_scrollContent->setAutoFillBackground(false); // the scroller turned it on
    outer->addWidget(m_scroll, 1);

    auto* buttons = new QWidget(whole);
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(12, 8, 12, 12);
    buttonRow->setSpacing(8);
    auto* cancel = new QPushButton(QStringLiteral("取消"), buttons);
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
        button->setAutoDefault(false);
        buttonRow->addWidget(button, 1);
    }
    connect(cancel, &QPushButton::clicked, this, [this] { done(0); });
    connect(save, &QPushButton::clicked, this, &SettingsDialog::apply);
    outer->addWidget(buttons);
    return whole;
}

QWidget* SettingsDialog::switchRow(QWidget* parent, const QString& title, const QString& objectName,
                                   bool SettingsWorkingCopy::*field, const QString& subtitle) {
    QHBoxLayout* h = nullptr;
    QWidget* row = rowWidget(parent, &h);
    if (subtitle.isEmpty()) {
        h->addWidget(rowTitle(title, row), 1);
    } else {
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(rowTitle(title, row));
        texts->addWidget(greyText(subtitle, row));
        h->addLayout(texts, 1);
    }
    auto* toggle = new ToggleSwitch(row);
    toggle->setObjectName(objectName);
    toggle->setAccessibleName(title);
    h->addWidget(toggle);
    m_switches.append({toggle, field});
    connect(toggle, &QAbstractButton::clicked, this, [this, field](bool on) {
        m_copy.*field = on;
        if (field == &SettingsWorkingCopy::soundEnabled && on && m_state) m_state->playClickSound();
        if (field == &SettingsWorkingCopy::autoRotate && on) m_copy.fixedOrientation = 0;
        refresh();
    });
    return row;
}

QWidget* SettingsDialog::buildPreferences(QWidget* parent) {
    QVBoxLayout* box = nullptr;
    QWidget* frame = sectionBox(parent, &box);
    box->addWidget(switchRow(frame, QStringLiteral("按钮音效"), QStringLiteral("settingsSound"),
                             &SettingsWorkingCopy::soundEnabled));
    box->addWidget(dividerLine(frame));
    box->addWidget(switchRow(frame, QStringLiteral("最小化时暂停游戏"), QStringLiteral("settingsPauseOnTray"),
                             &SettingsWorkingCopy::pauseOnTray));
    box->addWidget(dividerLine(frame));

    QHBoxLayout* h = nullptr;
    QWidget* exitRow = rowWidget(frame, &h);
    h->addWidget(rowTitle(QStringLiteral("退出方式"), exitRow), 1);
    m_exitMode = new ChoiceSelector({{QStringLiteral("0"), QStringLiteral("直接退出")},
                                     {QStringLiteral("1"), QStringLiteral("最小化到托盘")}},
                                    QStringLiteral("settingsExitMode_"), exitRow);
    connect(m_exitMode, &ChoiceSelector::chosen, this, [this](const QString& value) {
        m_copy.exitMode = value.toLongLong();
        refresh();
    });
    h->addWidget(m_exitMode);
    box->addWidget(exitRow);

    QWidget* languageRow = rowWidget(frame, &h);
    auto* globe = new QLabel(languageRow);
    globe->setPixmap(settingsPixmap(SettingsIcon::Globe, QColor(0xFF616161), 20, devicePixelRatioF()));
    h->addWidget(globe);
    h->addWidget(rowTitle(AppLocale::t(QStringLiteral("language")), languageRow), 1);
    m_language = new ChoiceSelector(
        {{QStringLiteral("zh"), QStringLiteral("中文")}, {QStringLiteral("en"), QStringLiteral("EN")}},
        QStringLiteral("settingsLanguage_"), languageRow);
    m_language->setFixedWidth(100);
    connect(m_language, &ChoiceSelector::chosen, this, [this](const QString& value) {
        m_copy.appLanguage = value;
        refresh();
    });
    h->addWidget(m_language);
    box->addWidget(languageRow);
    box->addWidget(dividerLine(frame));
    box->addWidget(switchRow(frame, QStringLiteral("手表模式"), QStringLiteral("settingsWatchMode"),
                             &SettingsWorkingCopy::isWatchMode));
    box->addWidget(dividerLine(frame));
    box->addWidget(switchRow(frame, QStringLiteral("显示帧率"), QStringLiteral("settingsShowFps"),
                             &SettingsWorkingCopy::showFps));
    return frame;
}

QWidget* SettingsDialog::buildCompactPreferences(QWidget* parent) {
    QVBoxLayout* box = nullptr;
    QWidget* frame = sectionBox(parent, &box);
    box->addWidget(switchRow(frame, QStringLiteral("按钮音效"), QStringLiteral("settingsSound"),
                             &SettingsWorkingCopy::soundEnabled));
    box->addWidget(switchRow(frame, QStringLiteral("手表模式"), QStringLiteral("settingsWatchMode"),
                             &SettingsWorkingCopy::isWatchMode));
    box->addWidget(switchRow(frame, QStringLiteral("显示帧率"), QStringLiteral("settingsShowFps"),
                             &SettingsWorkingCopy::showFps));
    box->addWidget(switchRow(frame, QStringLiteral("游戏工具面板"), QStringLiteral("settingsMobileTools"),
                             &SettingsWorkingCopy::mobileToolsEnabled));
    return frame;
}

QWidget* SettingsDialog::buildRotation(QWidget* parent) {
    QVBoxLayout* box = nullptr;
    QWidget* frame = sectionBox(parent, &box);
    box->addWidget(switchRow(frame, AppLocale::t(QStringLiteral("autoRotate")),
                             QStringLiteral("settingsAutoRotate"), &SettingsWorkingCopy::autoRotate,
                             QStringLiteral("开启后游戏内跟随系统方向")));
    m_orientationBlock = new QWidget(frame);
    auto* block = new QVBoxLayout(m_orientationBlock);
    block->setContentsMargins(0, 4, 0, 8);
    block->setSpacing(8);
    block->addWidget(greyText(QStringLiteral("固定方向（进入游戏时生效）"), m_orientationBlock));
    auto* chips = new WrapRow(8, m_orientationBlock);
    const QList<QPair<qint64, QString>> orientations{{1, QStringLiteral("📱 竖屏")},
                                                     {2, QStringLiteral("→ 横屏")},
                                                     {3, QStringLiteral("← 反横屏")},
                                                     {4, QStringLiteral("📳 反竖屏")}};
    for (const auto& [number, label] : orientations) {
        QPushButton* chip = makeChip(ChipKind::Orientation, label, chips);
        chip->setObjectName(QStringLiteral("orientationChip_%1").arg(number));
        chip->setProperty("orientation", number);
        const qint64 value = number;
        connect(chip, &QPushButton::clicked, this, [this, value] {
            m_copy.fixedOrientation = value;
            refresh();
        });
        chips->add(chip);
        m_orientationChips.append(chip);
    }
    block->addWidget(chips);
    box->addWidget(m_orientationBlock);
    return frame;
}

QWidget* SettingsDialog::buildCompactRecent(QWidget* parent) {
    if (!m_state || m_state->recentGameIds.isEmpty()) return nullptr;
    QVBoxLayout* box = nullptr;
    QWidget* frame = sectionBox(parent, &box, 8);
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
        const Game chosen = *game;
        connect(item, &QToolButton::clicked, this, [this, chosen] {
            QPointer<HomePageState> state = m_state;
            leaveThen([state, chosen] {
                if (state) state->openGame(chosen);
            });
        });
        row->addWidget(item);
    }
    row->addStretch(1);
    auto* scroller = new QScrollArea(frame);
    scroller->setObjectName(QStringLiteral("compactRecentStrip"));
    scroller->setWidget(strip);
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroller->viewport()->setAutoFillBackground(false);
    strip->setAutoFillBackground(false);
    scroller->setFixedHeight(52);
    box->addWidget(scroller);
    return frame;
}

QWidget* SettingsDialog::buildThemes(QWidget* parent, int columns, double ratio) {
    QVBoxLayout* box = nullptr;
    QWidget* frame = sectionBox(parent, &box);
    box->setContentsMargins(12, 12, 12, 12);
    m_themeGrid = new ThemeGrid(columns, ratio, frame);
    m_themeGrid->setObjectName(QStringLiteral("themeGrid"));
    for (const ThemeOption& option : themeOptions()) {
        // The custom colour's tile always shows the table's colour, not the user's.
        auto* tile = new ThemeTile(option.label, option.color.value_or(0xFFF5F5F5), option.gradient);
        tile->setObjectName(QStringLiteral("themeTile_") + option.id);
        tile->setProperty("themeId", option.id);
        const QString id = option.id;
        connect(tile, &QAbstractButton::clicked, this, [this, id] {
            m_copy.theme = id;
            m_copy.customBackgroundPath.reset();
            if (m_state) m_state->playClickSound();
            refresh();
        });
        m_themeGrid->addTile(tile);
    }
    box->addWidget(m_themeGrid);
    return frame;
}

QWidget* SettingsDialog::buildCustomThemeColorRow(QWidget* parent) {
    m_customThemeRow = new QWidget(parent);
    m_customThemeRow->setObjectName(QStringLiteral("customThemeColorRow"));
    auto* h = new QHBoxLayout(m_customThemeRow);
    h->setContentsMargins(4, 4, 4, 4);
    h->setSpacing(8);
    h->addWidget(rowTitle(QStringLiteral("自定义颜色: "), m_customThemeRow));
    m_customThemeSwatch = new ColorSwatch(32, 8, m_customThemeRow);
    m_customThemeSwatch->setObjectName(QStringLiteral("customThemeColorSwatch"));
    m_customThemeSwatch->setAccessibleName(QStringLiteral("自定义颜色"));
    connect(m_customThemeSwatch, &QAbstractButton::clicked, this,
            [this] { pickColor(&SettingsWorkingCopy::customThemeColor); });
    h->addWidget(m_customThemeSwatch);
    h->addStretch(1);
    m_customThemeHex = new QLabel(m_customThemeRow);
    m_customThemeHex->setObjectName(QStringLiteral("customThemeColorHex"));
    m_customThemeHex->setStyleSheet(
        QStringLiteral("color: #757575; font-size: 12px; font-family: 'Noto Sans Mono', monospace;"));
    h->addWidget(m_customThemeHex);
    return m_customThemeRow;
}

QWidget* SettingsDialog::buildCardStyle(QWidget* parent) {
    QVBoxLayout* box = nullptr;
    QWidget* frame = sectionBox(parent, &box);
    box->setContentsMargins(12, 12, 12, 12);
    box->setSpacing(8);
    auto* heading = rowTitle(QStringLiteral("框架样式"), frame);
    heading->setStyleSheet(QStringLiteral("color: #1B1B21; font-size: 14px; font-weight: 500;"));
    box->addWidget(heading);
    auto* chips = new WrapRow(6, frame);
    const QList<QPair<QString, QString>> styles{{QStringLiteral("plain"), QStringLiteral("纯白")},
                                                {QStringLiteral("customColor"), QStringLiteral("自定义色")},
                                                {QStringLiteral("monet"), QStringLiteral("莫奈取色")},
                                                {QStringLiteral("frosted"), QStringLiteral("毛玻璃")}};
    for (const auto& [value, label] : styles) {
        QPushButton* chip = makeChip(ChipKind::Style, label, chips);
        chip->setObjectName(QStringLiteral("styleChip_") + value);
        chip->setProperty("styleValue", value);
        const QString style = value;
        connect(chip, &QPushButton::clicked, this, [this, style] {
            m_copy.iconFrameStyle = style;
            refresh();
        });
        chips->add(chip);
        m_styleChips.append(chip);
    }
    box->addWidget(chips);

    m_frameColorRow = new QWidget(frame);
    auto* colorRow = new QHBoxLayout(m_frameColorRow);
    colorRow->setContentsMargins(0, 0, 0, 0);
    colorRow->setSpacing(8);
    colorRow->addWidget(rowTitle(QStringLiteral("颜色:"), m_frameColorRow));
    m_frameColorSwatch = new ColorSwatch(28, 6, m_frameColorRow);
    m_frameColorSwatch->setObjectName(QStringLiteral("frameColorSwatch"));
    m_frameColorSwatch->setAccessibleName(QStringLiteral("颜色"));
    connect(m_frameColorSwatch, &QAbstractButton::clicked, this,
            [this] { pickColor(&SettingsWorkingCopy::iconFrameCustomColor); });
    colorRow->addWidget(m_frameColorSwatch);
    colorRow->addStretch(1);
    box->addWidget(m_frameColorRow);

    m_opacityLabel = rowTitle(QString(), frame);
    m_opacityLabel->setObjectName(QStringLiteral("opacityLabel"));
    box->addWidget(m_opacityLabel);
    m_opacitySlider = makeSlider(appearance::kOpacitySteps, QStringLiteral("opacitySlider"),
                                 QStringLiteral("透明度"), frame);
    connect(m_opacitySlider, &QSlider::valueChanged, this, [this](int step) {
        m_copy.iconFrameOpacity = appearance::opacityAtStep(step);
        refresh();
    });
    box->addWidget(m_opacitySlider);

    m_fillLabel = rowTitle(QString(), frame);
    m_fillLabel->setObjectName(QStringLiteral("fillLabel"));
    box->addWidget(m_fillLabel);
    m_fillSlider =
        makeSlider(appearance::kFillSteps, QStringLiteral("fillSlider"), QStringLiteral("填充"), frame);
    connect(m_fillSlider, &QSlider::valueChanged, this, [this](int step) {
        m_copy.iconFillRatio = appearance::fillRatioAtStep(step);
        refresh();
    });
    // While dragging, the value shows above the thumb.
    connect(m_fillSlider, &QSlider::sliderMoved, this, [this](int step) {
        const QRect handle = m_fillSlider->style()->subControlRect(QStyle::CC_Slider, nullptr,
                                                                   QStyle::SC_SliderHandle, m_fillSlider);
        const int x =
            QStyle::sliderPositionFromValue(0, appearance::kFillSteps, step, m_fillSlider->width() - 18);
        Q_UNUSED(handle);
        QToolTip::showText(m_fillSlider->mapToGlobal(QPoint(x, -28)),
                           QStringLiteral("%1%").arg(appearance::fillRatioAtStep(step)), m_fillSlider);
    });
    connect(m_fillSlider, &QSlider::sliderReleased, this, [] { QToolTip::hideText(); });
    box->addWidget(m_fillSlider);
    return frame;
}

QWidget* SettingsDialog::buildPicture(QWidget* parent) {
    QVBoxLayout* box = nullptr;
    QWidget* frame = sectionBox(parent, &box);
    box->setContentsMargins(12, 12, 12, 8);
    box->setSpacing(8);
    m_picturePreview = new QLabel(frame);
    m_picturePreview->setObjectName(QStringLiteral("picturePreview"));
    m_picturePreview->setFixedHeight(kPreviewHeight);
    m_picturePreview->setMinimumWidth(1);
    m_picturePreview->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_picturePreview->setAccessibleName(QStringLiteral("背景图片预览"));
    m_picturePreview->setAlignment(Qt::AlignCenter);
    box->addWidget(m_picturePreview);
    m_pictureMissing =
        new QLabel(QStringLiteral("背景图片已移动、删除或无法读取，主页正显示主题背景"), frame);
    m_pictureMissing->setObjectName(QStringLiteral("pictureMissing"));
    m_pictureMissing->setWordWrap(true);
    m_pictureMissing->setStyleSheet(QStringLiteral("color: #E65100; font-size: 12px;"));
    box->addWidget(m_pictureMissing);

    auto* row = new QWidget(frame);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(4);
    m_pictureRow = new QPushButton(row);
    m_pictureRow->setObjectName(QStringLiteral("choosePictureRow"));
    m_pictureRow->setIcon(settingsIcon(SettingsIcon::Image, kAccent, 22));
    m_pictureRow->setIconSize(QSize(22, 22));
    m_pictureRow->setCursor(Qt::PointingHandCursor);
    m_pictureRow->setMinimumHeight(44);
    m_pictureRow->setStyleSheet(QStringLiteral(
        "QPushButton { text-align: left; border: none; background: transparent; color: #1B1B21;"
        " font-size: 14px; padding: 4px 4px; }"
        "QPushButton:hover { background: rgba(102,126,234,0.08); border-radius: 8px; }"));
    connect(m_pictureRow, &QPushButton::clicked, this, &SettingsDialog::choosePicture);
    h->addWidget(m_pictureRow, 1);
    auto* clear = new QToolButton(row);
    clear->setObjectName(QStringLiteral("clearPictureButton"));
    clear->setToolTip(QStringLiteral("清除背景图片"));
    clear->setAccessibleName(clear->toolTip());
    clear->setIcon(settingsIcon(SettingsIcon::Close, QColor(0xFF616161), 18));
    clear->setIconSize(QSize(18, 18));
    clear->setAutoRaise(true);
    clear->setCursor(Qt::PointingHandCursor);
    connect(clear, &QToolButton::clicked, this, [this] {
        m_copy.customBackgroundPath.reset();
        refresh();
    });
    m_pictureClear = clear;
    h->addWidget(clear);
    box->addWidget(row);

    m_fitBlock = new QWidget(frame);
    auto* fit = new QVBoxLayout(m_fitBlock);
    fit->setContentsMargins(0, 0, 0, 4);
    fit->setSpacing(6);
    auto* fitRow = new QHBoxLayout;
    fitRow->setSpacing(12);
    fitRow->addWidget(rowTitle(QStringLiteral("显示模式"), m_fitBlock), 1);
    m_fitMode = new ChoiceSelector({{QStringLiteral("stretch"), QStringLiteral("拉伸")},
                                    {QStringLiteral("adaptive"), QStringLiteral("自适应")}},
                                   QStringLiteral("fitMode_"), m_fitBlock);
    connect(m_fitMode, &ChoiceSelector::chosen, this, [this](const QString& value) {
        m_copy.backgroundFitMode = value;
        refresh();
    });
    fitRow->addWidget(m_fitMode);
    fit->addLayout(fitRow);
    m_fitHint = greyText(QString(), m_fitBlock);
    m_fitHint->setObjectName(QStringLiteral("fitModeHint"));
    fit->addWidget(m_fitHint);
    box->addWidget(m_fitBlock);
    return frame;
}

QWidget* SettingsDialog::actionRow(QWidget* parent, SettingsIcon icon, const QString& title,
                                   const QString& objectName, bool external, std::function<void()> action) {
    auto* row = new QPushButton(parent);
    row->setObjectName(objectName);
    row->setAccessibleName(title);
    row->setCursor(Qt::PointingHandCursor);
    row->setMinimumHeight(48);
    row->setStyleSheet(
        QStringLiteral("QPushButton { border: none; background: transparent; }"
                       "QPushButton:hover { background: rgba(102,126,234,0.08); border-radius: 8px; }"));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(4, 0, 4, 0);
    h->setSpacing(14);
    auto* leading = new QLabel(row);
    leading->setPixmap(settingsPixmap(icon, kAccent, 22, devicePixelRatioF()));
    leading->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* label = rowTitle(title, row);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* trailing = new QLabel(row);
    trailing->setPixmap(settingsPixmap(external ? SettingsIcon::ExternalLink : SettingsIcon::Chevron,
                                       QColor(0xFF9E9E9E), external ? 16 : 20, devicePixelRatioF()));
    trailing->setAttribute(Qt::WA_TransparentForMouseEvents);
    h->addWidget(leading);
    h->addWidget(label, 1);
    h->addWidget(trailing);
    connect(row, &QPushButton::clicked, this, std::move(action));
    return row;
}

QWidget* SettingsDialog::buildOther(QWidget* parent, bool compact) {
    QVBoxLayout* box = nullptr;
    QWidget* frame = sectionBox(parent, &box, 8);
    QPointer<HomePageState> state = m_state;
    const auto add = [&](QWidget* row) {
        if (box->count() > 0) box->addWidget(dividerLine(frame));
        box->addWidget(row);
    };
    add(actionRow(frame, SettingsIcon::Shuffle, QStringLiteral("随机游戏"),
                  QStringLiteral("settingsRandomGame"), false, [this, state] {
                      leaveThen([state] {
                          if (state) state->openRandomGame();
                      });
                  }));
    if (!compact) {
        if (state && !state->recentGameIds.isEmpty()) {
            QWidget* divider = dividerLine(frame);
            box->addWidget(divider);
            QWidget* recent = actionRow(frame, SettingsIcon::History, QStringLiteral("最近游玩"),
                                        QStringLiteral("settingsRecentGames"), false, [state] {
                                            if (state) state->showRecentGamesPage();
                                        });
            box->addWidget(recent);
            // The row goes with the list: "清空" on the recent page empties it while this dialog is open.
            connect(state, &HomePageState::changed, recent, [state, recent, divider] {
                if (state && state->recentGameIds.isEmpty()) {
                    recent->hide();
                    divider->hide();
                }
            });
        }
        add(actionRow(frame, SettingsIcon::Storage, QStringLiteral("数据管理器"),
                      QStringLiteral("settingsDataManager"), false, [state] {
                          if (state) state->showDataManagerDialog();
                      }));
        add(actionRow(frame, SettingsIcon::Heart, QStringLiteral("赞赏支持"),
                      QStringLiteral("settingsSponsor"), true, [state] {
                          if (state) openPage(state, OutsideAddress::kSponsorship);
                      }));
        add(actionRow(frame, SettingsIcon::Group, QStringLiteral("加入QQ群"),
                      QStringLiteral("settingsChatGroup"), true, [state] {
                          if (state) openPage(state, OutsideAddress::kChatGroup);
                      }));
        add(actionRow(frame, SettingsIcon::Clock, QStringLiteral("时间周期"),
                      QStringLiteral("settingsTimeCycle"), false, [this, state] {
                          leaveThen([state] {
                              if (state) state->showTimeCycleDialog();
                          });
                      }));
        // The feedback dialog takes this dialog's place.
        add(actionRow(frame, SettingsIcon::Feedback, QStringLiteral("意见反馈"),
                      QStringLiteral("settingsFeedback"), false, [this, state] {
                          if (state) state->showFeedbackDialog(this);
                      }));
    }
    add(actionRow(frame, SettingsIcon::Info, AppLocale::t(QStringLiteral("about")),
                  QStringLiteral("settingsAbout"), false, [this, state] {
                      leaveThen([state] {
                          if (state) state->showAboutDialog();
                      });
                  }));
    return frame;
}

void SettingsDialog::leaveThen(std::function<void()> next) {
    done(0);
    next();
}

void SettingsDialog::pickColor(Argb SettingsWorkingCopy::*field) {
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

void SettingsDialog::choosePicture() {
    auto run = [](QPointer<SettingsDialog> self, QPointer<HomePageState> state) -> QCoro::Task<> {
        if (!state) co_return;
        const std::optional<QString> path = co_await state->chooseBackgroundPicture(self.data());
        if (!self || !path) co_return;
        self->m_copy.customBackgroundPath = *path;
        self->refresh();
    };
    startTask(run(this, m_state));
}

void SettingsDialog::apply() {
    if (isFinished()) return;
    QPointer<HomePageState> state = m_state;
    if (!state) {
        done(Dismissed);
        return;
    }
    SettingsSnapshot s = state->settingsSnapshot();
    appearance::copyBack(m_copy, m_layout, s);
    state->applySettingsSnapshot(s);
    if (m_layout == SettingsLayout::Standard) state->initLanguage();
    done(1);
    state->setState();
    state->saveSettings();
}

void SettingsDialog::takeReplacedValues(bool* editsDropped) {
    if (isFinished() || !m_state) return;
    if (editsDropped && m_copy != m_startedFrom) *editsDropped = true;
    m_copy = appearance::workingCopyOf(m_state->settingsSnapshot());
    m_startedFrom = m_copy;
    refresh();
}

void SettingsDialog::refresh() {
    const SettingsWorkingCopy& c = m_copy;
    for (const auto& [toggle, field] : m_switches)
        toggle->setChecked(c.*field);
    if (m_exitMode) m_exitMode->setValue(QString::number(c.exitMode));
    if (m_language) m_language->setValue(c.appLanguage);
    if (m_themeGrid) {
        for (ThemeTile* tile : m_themeGrid->tiles())
            tile->setSelected(tile->property("themeId").toString() == c.theme);
    }
    const bool customTheme = c.theme == QStringLiteral("customColor");
    if (m_customThemeRow) {
        m_customThemeRow->setVisible(customTheme);
        m_customThemeSwatch->setColor(c.customThemeColor);
        m_customThemeHex->setText(appearance::hexText(c.customThemeColor));
    }
    for (QPushButton* chip : m_styleChips)
        setChipSelected(chip, chip->property("styleValue").toString() == c.iconFrameStyle);
    if (m_frameColorRow) {
        m_frameColorRow->setVisible(c.iconFrameStyle == QStringLiteral("customColor"));
        m_frameColorSwatch->setColor(c.iconFrameCustomColor);
    }
    if (m_opacitySlider) {
        m_opacityLabel->setText(appearance::opacityLabel(c.iconFrameOpacity));
        const QSignalBlocker block(m_opacitySlider);
        m_opacitySlider->setValue(appearance::opacityStepOf(c.iconFrameOpacity));
    }
    if (m_fillSlider) {
        m_fillLabel->setText(appearance::fillLabel(c.iconFillRatio));
        const QSignalBlocker block(m_fillSlider);
        m_fillSlider->setValue(appearance::fillStepOf(c.iconFillRatio));
    }
    if (m_pictureRow) {
        const bool hasPicture = c.customBackgroundPath.has_value();
        m_pictureRow->setText(hasPicture ? QStringLiteral("更换背景图片") : QStringLiteral("选择背景图片"));
        m_pictureRow->setAccessibleName(m_pictureRow->text());
        m_pictureClear->setVisible(hasPicture);
        m_fitBlock->setVisible(hasPicture);
        m_fitMode->setValue(c.backgroundFitMode == QStringLiteral("adaptive") ? QStringLiteral("adaptive")
                                                                              : QStringLiteral("stretch"));
        m_fitHint->setText(c.backgroundFitMode == QStringLiteral("stretch")
                               ? QStringLiteral("拉伸模式：图片填满整个屏幕，可能变形")
                               : QStringLiteral("自适应模式：按原始比例显示，可能有黑边"));
        const QString path = hasPicture ? *c.customBackgroundPath : QString();
        if (m_previewPath != path) {
            m_previewPath = path;
            bool readable = false;
            if (hasPicture) {
                const qreal dpr = devicePixelRatioF();
                const int width =
                    std::max(200, m_scroll->width() - (m_layout == SettingsLayout::Standard ? 32 : 48));
                const QImage picture = background::decodeForScreen(path, QSize(width, kPreviewHeight) * dpr);
                readable = !picture.isNull();
                if (readable)
                    m_picturePreview->setPixmap(previewPixmap(picture, QSize(width, kPreviewHeight), dpr));
            }
            m_picturePreview->setVisible(readable);
            m_pictureMissing->setVisible(hasPicture && !readable);
        }
    }
    if (m_orientationBlock) {
        m_orientationBlock->setVisible(!c.autoRotate);
        for (QPushButton* chip : m_orientationChips)
            setChipSelected(chip, chip->property("orientation").toLongLong() == c.fixedOrientation);
    }
}
