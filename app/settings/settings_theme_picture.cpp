// The settings' background: the theme tiles, the custom colour's row, and a picture of one's own
// with its preview and display mode.

#include "settings/background_picture.h"
#include "settings/settings_dialog.h"
#include "settings/settings_layout.h"
#include "settings/settings_widgets.h"
#include "settings/themes.h"
#include "shell/app_locale.h"
#include "shell/home_controller.h"
#include "common/detached_task.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Builds the background part of the settings and keeps it in step with m_copy: theme tiles, a row
// for the custom colour, and a picture chosen by the user. Clicks and the picture chooser change
// m_copy and then call refresh(); refreshThemes and refreshPicture set selection, texts and
// visibility from the copy. The build methods therefore leave those states open. Picking a theme
// drops the picture, while picking a picture leaves the theme as it is. The chooser runs as a
// coroutine, so the dialog may be gone by the time it answers.
const QColor kAccent(kAccentColor);
// Shared by the label's fixed height and the size the picture is decoded and drawn at; the two
// must agree or the preview would be cut or leave a gap.
constexpr int kPreviewHeight = 120;

// The picture scaled to cover `size`, corners rounded by 8.
QPixmap previewPixmap(const QImage& picture, QSize size, qreal dpr) {
    // The canvas is allocated in device pixels, and the ratio set next lets the painter work in
    // logical ones: 300 by 120 at a ratio of 2 gives 600 by 240 pixels, still drawn as 300 by 120.
    QPixmap canvas(size * dpr);
    canvas.setDevicePixelRatio(dpr);
    // A new pixmap's content is undefined, so the corners outside the clip would show stray pixels
    // without this fill.
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), 8, 8);
    p.setClipPath(clip);
    // Scales until both sides are covered, then centres the result so the overflow is cut evenly.
    // A 400 by 400 picture for 300 by 120 becomes 300 by 300 and is drawn at y = (120 - 300) / 2 =
    // -90, which shows its middle band.
    const QSizeF scaled = QSizeF(picture.size()).scaled(QSizeF(size), Qt::KeepAspectRatioByExpanding);
    p.drawImage(QRectF((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2,
                       scaled.width(), scaled.height()),
                picture);
    return canvas;
}

} // namespace

QWidget* SettingsDialog::buildThemes(QWidget* parent, int columns, double ratio) {
    QVBoxLayout* box = nullptr;
    QWidget* frame = sectionBox(parent, &box);
    box->setContentsMargins(12, 12, 12, 12);
    m_themeGrid = new ThemeGrid(columns, ratio, frame);
    m_themeGrid->setObjectName(QStringLiteral("themeGrid"));
    for (const ThemeOption& option : themeOptions()) {
        // The custom colour's tile always shows the table's colour, not the user's.
        auto* tile = new ThemeTile(themeLabel(option), option.color.value_or(0xFFF5F5F5), option.gradient);
        tile->setObjectName(QStringLiteral("themeTile_") + option.id);
        // refreshThemes compares this property with the theme in the copy to decide which tile is
        // selected.
        tile->setProperty("themeId", option.id);
        const QString id = option.id;
        connect(tile, &QAbstractButton::clicked, this, [this, id] {
            m_copy.theme = id;
            // The picture is dropped before refresh(), so the same refresh that selects the tile
            // also sees that there is no picture.
            m_copy.customBackgroundPath.reset();
            if (m_state) m_state->playClickSound();
            refresh();
        });
        m_themeGrid->addTile(tile);
    }
    box->addWidget(m_themeGrid);
    return frame;
}

// The row is built whatever the theme is; refreshThemes shows it for the custom colour theme alone
// and fills in the swatch and the hex text.
QWidget* SettingsDialog::buildCustomThemeColorRow(QWidget* parent) {
    m_customThemeRow = new QWidget(parent);
    m_customThemeRow->setObjectName(QStringLiteral("customThemeColorRow"));
    auto* h = new QHBoxLayout(m_customThemeRow);
    h->setContentsMargins(4, 4, 4, 4);
    h->setSpacing(8);
    h->addWidget(rowTitle(AppLocale::t(QStringLiteral("settingsCustomThemeColorRow")), m_customThemeRow));
    m_customThemeSwatch = new ColorSwatch(32, 8, m_customThemeRow);
    m_customThemeSwatch->setObjectName(QStringLiteral("customThemeColorSwatch"));
    m_customThemeSwatch->setAccessibleName(AppLocale::t(QStringLiteral("settingsCustomThemeColor")));
    // pickColor receives a pointer to the member, which tells it which colour of the working copy
    // is meant.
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

// Stacks the preview, the message for an unreadable picture, the choose and clear buttons, and the
// fit block. The choose button gets its text in refreshPicture, since the wording depends on
// whether a picture is set.
QWidget* SettingsDialog::buildPicture(QWidget* parent) {
    QVBoxLayout* box = nullptr;
    QWidget* frame = sectionBox(parent, &box);
    box->setContentsMargins(12, 12, 12, 8);
    box->setSpacing(8);
    m_picturePreview = new QLabel(frame);
    m_picturePreview->setObjectName(QStringLiteral("picturePreview"));
    m_picturePreview->setFixedHeight(kPreviewHeight);
    m_picturePreview->setMinimumWidth(1);
    // A label asks for at least the width of its pixmap. The Ignored policy, with the minimum
    // width of 1 above, keeps a wide preview from holding the layout open when the dialog gets
    // narrower.
    m_picturePreview->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_picturePreview->setAccessibleName(AppLocale::t(QStringLiteral("settingsPicturePreview")));
    // The pixmap's width is worked out from the scroll area, not from this label, so the two can
    // differ; centring splits the difference.
    m_picturePreview->setAlignment(Qt::AlignCenter);
    box->addWidget(m_picturePreview);
    m_pictureMissing = new QLabel(AppLocale::t(QStringLiteral("settingsPictureMissing")), frame);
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
    m_pictureRow->setIcon(makeIcon(Icon::Image, kAccent, 22));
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
    clear->setToolTip(AppLocale::t(QStringLiteral("settingsClearPicture")));
    clear->setAccessibleName(clear->toolTip());
    clear->setIcon(makeIcon(Icon::Close, QColor(0xFF616161), 18));
    clear->setIconSize(QSize(18, 18));
    clear->setAutoRaise(true);
    clear->setCursor(Qt::PointingHandCursor);
    connect(clear, &QToolButton::clicked, this, [this] {
        // Clears the path alone. The fit mode stays in the copy and applies again to the next
        // picture.
        m_copy.customBackgroundPath.reset();
        refresh();
    });
    m_pictureClear = clear;
    h->addWidget(clear);
    box->addWidget(row);

    // Groups the selector and its hint so that both can be hidden at once when there is no picture
    // to fit.
    m_fitBlock = new QWidget(frame);
    auto* fit = new QVBoxLayout(m_fitBlock);
    fit->setContentsMargins(0, 0, 0, 4);
    fit->setSpacing(6);
    auto* fitRow = new QHBoxLayout;
    fitRow->setSpacing(12);
    fitRow->addWidget(rowTitle(AppLocale::t(QStringLiteral("settingsFitMode")), m_fitBlock), 1);
    m_fitMode = new ChoiceSelector(
        {{QStringLiteral("stretch"), AppLocale::t(QStringLiteral("settingsFitStretch"))},
         {QStringLiteral("adaptive"), AppLocale::t(QStringLiteral("settingsFitAdaptive"))}},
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

// Starts the chooser and does not wait for its answer. The lambda captures nothing and takes its
// pointers as parameters, because a coroutine keeps its parameters in its own frame, while
// captures would live in `run`, which is gone once this method returns.
void SettingsDialog::choosePicture() {
    auto run = [](QPointer<SettingsDialog> self, QPointer<HomePageState> state) -> QCoro::Task<> {
        if (!state) co_return;
        const std::optional<QString> path = co_await state->chooseBackgroundPicture(self.data());
        // The dialog may have been destroyed during the wait, so `self` is tested before it is
        // touched. Without a path the copy stays unchanged, and an earlier picture is kept.
        if (!self || !path) co_return;
        self->m_copy.customBackgroundPath = *path;
        self->refresh();
    };
    startTask(run(this, m_state));
}

void SettingsDialog::refreshThemes() {
    const SettingsWorkingCopy& c = m_copy;
    if (m_themeGrid) {
        for (ThemeTile* tile : m_themeGrid->tiles())
            tile->setSelected(tile->property("themeId").toString() == c.theme);
    }
    const bool customTheme = c.theme == QStringLiteral("customColor");
    // buildCustomThemeColorRow creates the row, the swatch and the hex label together, so testing
    // the row covers all three.
    if (m_customThemeRow) {
        m_customThemeRow->setVisible(customTheme);
        m_customThemeSwatch->setColor(c.customThemeColor);
        m_customThemeHex->setText(appearance::hexText(c.customThemeColor));
    }
}

void SettingsDialog::refreshPicture() {
    const SettingsWorkingCopy& c = m_copy;
    // One test is enough for the widgets below as well, since buildPicture creates them in the
    // same call.
    if (m_pictureRow) {
        const bool hasPicture = c.customBackgroundPath.has_value();
        m_pictureRow->setText(hasPicture ? AppLocale::t(QStringLiteral("settingsChangePicture"))
                                         : AppLocale::t(QStringLiteral("settingsChoosePicture")));
        m_pictureRow->setAccessibleName(m_pictureRow->text());
        m_pictureClear->setVisible(hasPicture);
        m_fitBlock->setVisible(hasPicture);
        m_fitMode->setValue(c.backgroundFitMode == QStringLiteral("adaptive") ? QStringLiteral("adaptive")
                                                                              : QStringLiteral("stretch"));
        m_fitHint->setText(c.backgroundFitMode == QStringLiteral("stretch")
                               ? AppLocale::t(QStringLiteral("settingsFitStretchHint"))
                               : AppLocale::t(QStringLiteral("settingsFitAdaptiveHint")));
        // An empty path stands for "no picture", so that clearing the picture also counts as a
        // change in the comparison below.
        const QString path = hasPicture ? *c.customBackgroundPath : QString();
        // refresh() follows each edit of the copy here, so the file is decoded again only when the
        // path differs from the last one handled. The path is recorded before decoding, so an
        // unreadable file is not retried on each refresh either.
        if (m_previewPath != path) {
            m_previewPath = path;
            bool readable = false;
            if (hasPicture) {
                const qreal dpr = devicePixelRatioF();
                // Takes 32 off the scroll area's width in the standard layout and 48 otherwise,
                // but does not go below 200. In the standard layout 360 gives 328, while 220 would
                // give 188 and is raised to 200.
                const int width =
                    std::max(200, m_scroll->width() - (m_layout == SettingsLayout::Standard ? 32 : 48));
                // Asks for device pixels, so the preview stays sharp on dense screens: 328 by 120
                // at a ratio of 2 is requested as 656 by 240.
                const QImage picture = background::decodeForScreen(path, QSize(width, kPreviewHeight) * dpr);
                readable = !picture.isNull();
                if (readable)
                    m_picturePreview->setPixmap(previewPixmap(picture, QSize(width, kPreviewHeight), dpr));
            }
            // Three outcomes: a readable picture shows the preview, a path whose picture can't be
            // decoded shows the message, and no path hides both. A pixmap from an earlier picture
            // stays in the label but is hidden.
            m_picturePreview->setVisible(readable);
            m_pictureMissing->setVisible(hasPicture && !readable);
        }
    }
}
