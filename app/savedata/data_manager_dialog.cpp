#include "savedata/data_manager_dialog.h"

#include "common/detached_task.h"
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

QLabel* textLine(const QString& text, QWidget* parent, int pixelSize, const QColor& color,
                 QFont::Weight weight = QFont::Normal) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name(QColor::HexArgb)));
    return label;
}

} // namespace

ExportModeTile::ExportModeTile(const QString& title, const QString& line, QWidget* parent)
    : QAbstractButton(parent), m_line(line) {
    setText(title);
    setAccessibleName(title);
    setAccessibleDescription(line);
    setCheckable(true);
    setAutoExclusive(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize ExportModeTile::sizeHint() const {
    return {150, 84};
}

void ExportModeTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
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
        p.drawRoundedRect(box.adjusted(1, 1, -1, -1), 2, 2);
    }
    p.setPen(QColor(0xDE000000));
    p.setFont(font());
    p.drawText(QRect(30, 0, width() - 30, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

DataManagerDialog::DataManagerDialog(HomePageState* state) : m_state(state) {
    setObjectName(QStringLiteral("dataManagerDialog"));
    useSaveDataCorners(this);
    setTitle(AppLocale::t(QStringLiteral("dataManagerTitle")), makeIcon(Icon::Storage, kAccent));
    setMaximumCardWidth(520);

    auto* content = new QWidget;
    auto* c = new QVBoxLayout(content);
    c->setContentsMargins(0, 0, 0, 0);
    c->setSpacing(0);
    const QColor text(0xDE000000);
    c->addWidget(textLine(QStringLiteral("管理应用数据和游戏存档"), content, 14, kGrey));
    c->addSpacing(16);
    c->addWidget(textLine(QStringLiteral("包含内容："), content, 14, text, QFont::Medium));
    c->addSpacing(4);
    for (const char* item : {"• 应用设置和偏好", "• 游戏进度存档（自动保存）", "• 游戏便签", "• 收藏列表"})
        c->addWidget(textLine(QString::fromUtf8(item), content, 14, text));
    c->addSpacing(16);
    c->addWidget(textLine(QStringLiteral("导出选项："), content, 14, text, QFont::Medium));
    c->addSpacing(4);

    auto* tiles = new QHBoxLayout;
    tiles->setSpacing(8);
    m_plainTile =
        new ExportModeTile(QStringLiteral("明文导出"), QStringLiteral("不加密，可直接阅读"), content);
    m_plainTile->setObjectName(QStringLiteral("dataManagerPlainTile"));
    m_obfuscatedTile =
        new ExportModeTile(QStringLiteral("混淆导出"), QStringLiteral("简单加密处理"), content);
    m_obfuscatedTile->setObjectName(QStringLiteral("dataManagerObfuscatedTile"));
    tiles->addWidget(m_plainTile, 1);
    tiles->addWidget(m_obfuscatedTile, 1);
    c->addLayout(tiles);
    c->addSpacing(16);
    connect(m_plainTile, &QAbstractButton::clicked, this, [this] { setObfuscated(false); });
    connect(m_obfuscatedTile, &QAbstractButton::clicked, this, [this] { setObfuscated(true); });
    setObfuscated(true);

    QPointer<HomePageState> owner(state);
    if (state->customBackgroundPath) {
        auto* include = new AccentCheckBox(QStringLiteral("包含自定义背景图片"), content);
        include->setObjectName(QStringLiteral("dataManagerIncludeBackground"));
        include->setAccessibleName(include->text());
        QFont font = include->font();
        font.setPixelSize(13);
        include->setFont(font);
        include->setMinimumHeight(32);
        include->setChecked(state->includeBackgroundInExport);
        connect(include, &QCheckBox::toggled, this, [owner](bool checked) {
            if (owner) owner->includeBackgroundInExport = checked;
        });
        c->addWidget(include);
        c->addSpacing(8);
    }
    c->addWidget(textLine(QStringLiteral("⚠️ 加载/重置操作不可撤销，请谨慎操作"), content,
                          12, kRed));
    setContent(content);

    auto* close = addAction(QStringLiteral("关闭"), 0);
    close->setObjectName(QStringLiteral("dataManagerClose"));
    paintText(close, kAccent);
    auto* reset = addButton(QStringLiteral("重置"), Text, makeIcon(Icon::Delete, kRed));
    reset->setObjectName(QStringLiteral("dataManagerReset"));
    paintText(reset, kRed);
    auto* load =
        addButton(AppLocale::t(QStringLiteral("load")), Text, makeIcon(Icon::Upload, kAccent));
    load->setObjectName(QStringLiteral("dataManagerLoad"));
    paintText(load, kAccent);
    auto* save = addButton(QStringLiteral("保存"), Filled, makeIcon(Icon::Download, Qt::white));
    save->setObjectName(QStringLiteral("dataManagerSave"));
    paintFilled(save, kAccent);
    for (QPushButton* button : {close, reset, load, save})
        button->setIconSize(QSize(18, 18));

    QPointer<DataManagerDialog> self(this);
    connect(reset, &QPushButton::clicked, this, [owner, self] {
        if (owner) owner->confirmResetData(self);
    });
    connect(load, &QPushButton::clicked, this, [owner, self] {
        if (owner) startTask(owner->loadDataFromFile(self));
    });
    connect(save, &QPushButton::clicked, this, [owner, self] {
        if (owner && self) startTask(owner->saveDataToFile(self, self->obfuscated()));
    });
}

void DataManagerDialog::setObfuscated(bool obfuscated) {
    m_obfuscated = obfuscated;
    m_obfuscatedTile->setChecked(obfuscated);
    m_plainTile->setChecked(!obfuscated);
}
