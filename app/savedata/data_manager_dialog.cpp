#include "savedata/data_manager_dialog.h"

#include "common/detached_task.h"
#include "common/dialog_widgets.h"
#include "common/icons.h"
#include "savedata/question.h"
#include "shell/app_locale.h"
#include "shell/home_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QVBoxLayout>

namespace {

const QColor kAccent(0xFF667EEA);
const QColor kRed(0xFFF44336);
const QColor kGrey(0xFF9E9E9E);


} // namespace

ExportModeTile::ExportModeTile(const QString& title, const QString& line, QWidget* parent)
    : QAbstractButton(parent) {
    setTexts(title, line);
    setCheckable(true);
    // Auto-exclusive buttons with the same parent form one group, so checking a tile unchecks the
    // other, and a click on the checked tile leaves it checked.
    setAutoExclusive(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ExportModeTile::setTexts(const QString& title, const QString& line) {
    m_line = line;
    setText(title);
    setAccessibleName(title);
    setAccessibleDescription(line);
    // setText repaints only when the title differs, so a change of m_line alone needs this call to
    // show.
    update();
}

QSize ExportModeTile::sizeHint() const {
    return {150, 84};
}

void ExportModeTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A pen 1 pixel wide is centred on its path. Inset by half a pixel, a tile 150 wide gets its
    // edges at 0.5 and 149.5, and the outline fills whole pixels without being clipped.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (isChecked()) {
        QColor fill = kAccent;
        fill.setAlphaF(0.1f);
        p.setPen(QPen(kAccent, 1.0));
        p.setBrush(fill);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFFF5F5F5));
    }
    p.drawRoundedRect(box, 8, 8);

    // Icon, gap of 4, title, line: centred as one column.
    QFont titleFont = font();
    titleFont.setPixelSize(12);
    titleFont.setWeight(QFont::Medium);
    QFont lineFont = font();
    lineFont.setPixelSize(10);
    const int iconSize = 24;
    const QFontMetrics titleMetrics(titleFont);
    const QFontMetrics lineMetrics(lineFont);
    // With metrics of 15 and 12 the column is 24 + 4 + 15 + 12 = 55 high. In a tile of 84 it
    // starts at y = 14 (14.5 truncated), which puts the title at 42 and the line at 57.
    const int total = iconSize + 4 + titleMetrics.height() + lineMetrics.height();
    int y = (height() - total) / 2;
    const QIcon icon = isChecked() ? makeIcon(Icon::CheckedCircle, kAccent, iconSize)
                                   : makeIcon(Icon::EmptyCircle, kGrey, iconSize);
    icon.paint(&p, QRect((width() - iconSize) / 2, y, iconSize, iconSize));
    y += iconSize + 4;
    p.setPen(QColor(0xDE000000));
    p.setFont(titleFont);
    p.drawText(QRect(0, y, width(), titleMetrics.height()), Qt::AlignCenter, text());
    y += titleMetrics.height();
    p.setPen(kGrey);
    p.setFont(lineFont);
    p.drawText(QRect(0, y, width(), lineMetrics.height()), Qt::AlignCenter, m_line);
}

void AccentCheckBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The box spans x from 3 to 21 and is centred vertically: at a height of 32 its top is at 7.
    // The label starts at 30, so changing the box size means changing that offset too.
    const QRectF box(3, (height() - 18) / 2.0, 18, 18);
    if (isChecked()) {
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        p.drawRoundedRect(box, 2, 2);
        p.setPen(QPen(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({box.topLeft() + QPointF(4, 9), box.topLeft() + QPointF(7.5, 12.5),
                                  box.topLeft() + QPointF(14, 5.5)}));
    } else {
        p.setPen(QPen(QColor(0x8A000000), 2.0));
        p.setBrush(Qt::NoBrush);
        // The 2-pixel pen reaches 1 pixel outside its path. Shrinking the box by 1 on each side
        // keeps the outer edge equal to that of the filled box, so toggling doesn't change its
        // size.
        p.drawRoundedRect(box.adjusted(1, 1, -1, -1), 2, 2);
    }
    p.setPen(QColor(0xDE000000));
    p.setFont(font());
    p.drawText(QRect(30, 0, width() - 30, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

DataManagerDialog::DataManagerDialog(HomePageState* state) : m_state(state) {
    setObjectName(QStringLiteral("dataManagerDialog"));
    useSaveDataCorners(this);
    setMaximumCardWidth(520);

    auto* content = new QWidget;
    auto* c = new QVBoxLayout(content);
    c->setContentsMargins(0, 0, 0, 0);
    c->setSpacing(0);
    const QColor text(0xDE000000);
    // Appends an empty label to the column, so the order of these calls is the order on screen.
    // The key kept in m_lines is what showTexts later translates.
    const auto line = [&](const char* key, int pixelSize, const QColor& color,
                          QFont::Weight weight = QFont::Normal) {
        QLabel* label = textLabel(QString(), pixelSize, color, weight, content);
        m_lines.append({label, QString::fromLatin1(key)});
        c->addWidget(label);
    };
    line("dataManagerIntro", 14, kGrey);
    c->addSpacing(16);
    line("dataManagerContents", 14, text, QFont::Medium);
    c->addSpacing(4);
    for (const char* item : {"dataManagerContentSettings", "dataManagerContentProgress",
                             "dataManagerContentNotes", "dataManagerContentFavorites"})
        line(item, 14, text);
    c->addSpacing(16);
    line("dataManagerExportOptions", 14, text, QFont::Medium);
    c->addSpacing(4);

    auto* tiles = new QHBoxLayout;
    tiles->setSpacing(8);
    m_plainTile = new ExportModeTile(QString(), QString(), content);
    m_plainTile->setObjectName(QStringLiteral("dataManagerPlainTile"));
    m_obfuscatedTile = new ExportModeTile(QString(), QString(), content);
    m_obfuscatedTile->setObjectName(QStringLiteral("dataManagerObfuscatedTile"));
    tiles->addWidget(m_plainTile, 1);
    tiles->addWidget(m_obfuscatedTile, 1);
    c->addLayout(tiles);
    c->addSpacing(16);
    connect(m_plainTile, &QAbstractButton::clicked, this, [this] { setObfuscated(false); });
    connect(m_obfuscatedTile, &QAbstractButton::clicked, this, [this] { setObfuscated(true); });
    // Needs both tiles to exist, since it sets the checked state of each.
    setObfuscated(true);

    QPointer<HomePageState> owner(state);
    // The option is offered only when a custom background is set as the dialog opens. Otherwise
    // m_includePicture stays null, and code that uses it has to test for that.
    if (state->customBackgroundPath) {
        m_includePicture = new AccentCheckBox(content);
        m_includePicture->setObjectName(QStringLiteral("dataManagerIncludeBackground"));
        QFont font = m_includePicture->font();
        font.setPixelSize(13);
        m_includePicture->setFont(font);
        m_includePicture->setMinimumHeight(32);
        // Set before the connection is made, so showing the stored choice doesn't write it back.
        // Later toggles go straight into the state, without waiting for a save.
        m_includePicture->setChecked(state->includeBackgroundInExport);
        connect(m_includePicture, &QCheckBox::toggled, this, [owner](bool checked) {
            if (owner) owner->includeBackgroundInExport = checked;
        });
        c->addWidget(m_includePicture);
        c->addSpacing(8);
    }
    line("dataManagerIrreversible", 12, kRed);
    setContent(content);

    m_close = addAction(QString(), 0);
    m_close->setObjectName(QStringLiteral("dataManagerClose"));
    paintTextButton(m_close, kAccent);
    m_reset = addButton(QString(), Text, makeIcon(Icon::Delete, kRed));
    m_reset->setObjectName(QStringLiteral("dataManagerReset"));
    paintTextButton(m_reset, kRed);
    m_load = addButton(QString(), Text, makeIcon(Icon::Upload, kAccent));
    m_load->setObjectName(QStringLiteral("dataManagerLoad"));
    paintTextButton(m_load, kAccent);
    m_save = addButton(QString(), Filled, makeIcon(Icon::Download, Qt::white));
    m_save->setObjectName(QStringLiteral("dataManagerSave"));
    paintFilledButton(m_save, kAccent);
    for (QPushButton* button : {m_close, m_reset, m_load, m_save})
        button->setIconSize(QSize(18, 18));
    showTexts();
    // An import can bring another language while the dialog stays open.
    connect(state, &HomePageState::changed, this, [this] {
        // The signal can arrive for other changes too; comparing languages avoids setting every
        // text again each time.
        if (m_language != AppLocale::currentLanguage) showTexts();
    });

    // The handlers capture guarded pointers, which turn null when their object is destroyed. The
    // save handler tests self as well, because it reads the export mode from the dialog at the
    // moment of the click.
    QPointer<DataManagerDialog> self(this);
    connect(m_reset, &QPushButton::clicked, this, [owner, self] {
        if (owner) owner->confirmResetData(self);
    });
    connect(m_load, &QPushButton::clicked, this, [owner, self] {
        if (owner) startTask(owner->loadDataFromFile(self));
    });
    connect(m_save, &QPushButton::clicked, this, [owner, self] {
        if (owner && self) startTask(owner->saveDataToFile(self, self->obfuscated()));
    });
}

void DataManagerDialog::showTexts() {
    // Recorded so that the changed handler can tell whether the shown texts are out of date.
    m_language = AppLocale::currentLanguage;
    const auto t = [](const char* key) { return AppLocale::t(QString::fromLatin1(key)); };
    setTitle(t("dataManagerTitle"), makeIcon(Icon::Storage, kAccent));
    for (const auto& [label, key] : m_lines)
        label->setText(AppLocale::t(key));
    m_plainTile->setTexts(t("dataManagerPlainExport"), t("dataManagerPlainExportLine"));
    m_obfuscatedTile->setTexts(t("dataManagerObfuscatedExport"), t("dataManagerObfuscatedExportLine"));
    if (m_includePicture) {
        m_includePicture->setText(t("dataManagerIncludePicture"));
        m_includePicture->setAccessibleName(m_includePicture->text());
    }
    m_close->setText(t("close"));
    m_reset->setText(t("dataManagerReset"));
    m_load->setText(t("load"));
    m_save->setText(t("save"));
}

void DataManagerDialog::setObfuscated(bool obfuscated) {
    m_obfuscated = obfuscated;
    m_obfuscatedTile->setChecked(obfuscated);
    m_plainTile->setChecked(!obfuscated);
}
