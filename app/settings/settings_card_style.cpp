// The settings' card style: the frame style chips, the frame colour, the opacity and the fill.

#include "settings/settings_dialog.h"
#include "settings/settings_layout.h"
#include "settings/settings_widgets.h"
#include "shell/app_locale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// Builds the card style section and keeps it in step with m_copy, the dialog's working copy.
// buildCardStyle() creates the widgets and connects them: the chip and slider handlers write one
// field of m_copy and then call refresh(). refreshCardStyle() goes the other way, from m_copy to
// the widgets. The sliders move in whole steps, which the appearance functions translate to and
// from opacity and fill values. Both slider labels are created empty, so refreshCardStyle() has to
// run after building before they show any text.
QSlider* makeSlider(int steps, const QString& objectName, const QString& name, QWidget* parent) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(objectName);
    slider->setAccessibleName(name);
    slider->setRange(0, steps);
    slider->setSingleStep(1);
    // Qt's default page step is 10, which would jump across many steps at once; with 1, Page Up
    // and Page Down move as finely as the arrow keys.
    slider->setPageStep(1);
    slider->setTickPosition(QSlider::NoTicks);
    slider->setCursor(Qt::PointingHandCursor);
    // The handle is centred on the groove by its negative margin: 4px of groove plus 7px above and
    // below gives its height of 18px. The tooltip position in buildCardStyle() relies on the same
    // 18px width, so change both together.
    slider->setStyleSheet(QStringLiteral(
        "QSlider::groove:horizontal { height: 4px; background: #DEE0FF; border-radius: 2px; }"
        "QSlider::sub-page:horizontal { background: #667EEA; border-radius: 2px; }"
        "QSlider::handle:horizontal { background: #667EEA; width: 18px; height: 18px; margin: -7px 0;"
        " border-radius: 9px; }"));
    return slider;
}

} // namespace

QWidget* SettingsDialog::buildCardStyle(QWidget* parent) {
    QVBoxLayout* box = nullptr;
    QWidget* frame = sectionBox(parent, &box);
    box->setContentsMargins(12, 12, 12, 12);
    box->setSpacing(8);
    auto* heading = rowTitle(AppLocale::t(QStringLiteral("settingsFrameStyle")), frame);
    heading->setStyleSheet(QStringLiteral("color: #1B1B21; font-size: 14px; font-weight: 500;"));
    box->addWidget(heading);
    auto* chips = new WrapRow(6, frame);
    const QList<QPair<QString, QString>> styles{
        {QStringLiteral("plain"), AppLocale::t(QStringLiteral("settingsStylePlain"))},
        {QStringLiteral("customColor"), AppLocale::t(QStringLiteral("settingsStyleCustomColor"))},
        {QStringLiteral("monet"), AppLocale::t(QStringLiteral("settingsStyleMonet"))},
        {QStringLiteral("frosted"), AppLocale::t(QStringLiteral("settingsStyleFrosted"))}};
    for (const auto& [value, label] : styles) {
        QPushButton* chip = makeChip(ChipKind::Style, label, chips);
        chip->setObjectName(QStringLiteral("styleChip_") + value);
        // refreshCardStyle() finds the selected chip by this property, so it holds the
        // untranslated value that m_copy stores, not the label.
        chip->setProperty("styleValue", value);
        // A named copy for the handler: C++17 lambdas cannot capture a structured binding, and the
        // list it refers to is gone once this method returns.
        const QString style = value;
        connect(chip, &QPushButton::clicked, this, [this, style] {
            m_copy.iconFrameStyle = style;
            refresh();
        });
        chips->add(chip);
        m_styleChips.append(chip);
    }
    box->addWidget(chips);

    // Title and swatch share a widget of their own so that refreshCardStyle() can hide or show
    // them together.
    m_frameColorRow = new QWidget(frame);
    auto* colorRow = new QHBoxLayout(m_frameColorRow);
    colorRow->setContentsMargins(0, 0, 0, 0);
    colorRow->setSpacing(8);
    colorRow->addWidget(rowTitle(AppLocale::t(QStringLiteral("settingsFrameColorRow")), m_frameColorRow));
    m_frameColorSwatch = new ColorSwatch(28, 6, m_frameColorRow);
    m_frameColorSwatch->setObjectName(QStringLiteral("frameColorSwatch"));
    m_frameColorSwatch->setAccessibleName(AppLocale::t(QStringLiteral("settingsFrameColor")));
    connect(m_frameColorSwatch, &QAbstractButton::clicked, this,
            [this] { pickColor(&SettingsWorkingCopy::iconFrameCustomColor); });
    colorRow->addWidget(m_frameColorSwatch);
    colorRow->addStretch(1);
    box->addWidget(m_frameColorRow);

    m_opacityLabel = rowTitle(QString(), frame);
    m_opacityLabel->setObjectName(QStringLiteral("opacityLabel"));
    box->addWidget(m_opacityLabel);
    m_opacitySlider = makeSlider(appearance::kOpacitySteps, QStringLiteral("opacitySlider"),
                                 AppLocale::t(QStringLiteral("settingsOpacity")), frame);
    connect(m_opacitySlider, &QSlider::valueChanged, this, [this](int step) {
        m_copy.iconFrameOpacity = appearance::opacityAtStep(step);
        refresh();
    });
    box->addWidget(m_opacitySlider);

    m_fillLabel = rowTitle(QString(), frame);
    m_fillLabel->setObjectName(QStringLiteral("fillLabel"));
    box->addWidget(m_fillLabel);
    m_fillSlider = makeSlider(appearance::kFillSteps, QStringLiteral("fillSlider"),
                              AppLocale::t(QStringLiteral("settingsFill")), frame);
    connect(m_fillSlider, &QSlider::valueChanged, this, [this](int step) {
        m_copy.iconFillRatio = appearance::fillRatioAtStep(step);
        refresh();
    });
    // While dragging, the value shows above the thumb.
    connect(m_fillSlider, &QSlider::sliderMoved, this, [this](int step) {
        const QRect handle = m_fillSlider->style()->subControlRect(QStyle::CC_Slider, nullptr,
                                                                   QStyle::SC_SliderHandle, m_fillSlider);
        // Left edge of the thumb: it travels over the slider's width less its own 18px. On a
        // slider 218 wide the travel is 200, so the middle of the range gives x = 100.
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

void SettingsDialog::refreshCardStyle() {
    const SettingsWorkingCopy& c = m_copy;
    // A style value that matches no chip leaves all of them unselected.
    for (QPushButton* chip : m_styleChips)
        setChipSelected(chip, chip->property("styleValue").toString() == c.iconFrameStyle);
    // The row and its swatch are created together, so one check covers both. The swatch gets its
    // colour even while the row is hidden, and is right when the row appears.
    if (m_frameColorRow) {
        m_frameColorRow->setVisible(c.iconFrameStyle == QStringLiteral("customColor"));
        m_frameColorSwatch->setColor(c.iconFrameCustomColor);
    }
    if (m_opacitySlider) {
        m_opacityLabel->setText(appearance::opacityLabel(c.iconFrameOpacity));
        // setValue() would otherwise emit valueChanged, and the handler would write the step's
        // value back into m_copy and call refresh() again from inside this update. Blocked,
        // showing a value that lies between two steps moves the thumb but leaves the value itself
        // as it was.
        const QSignalBlocker block(m_opacitySlider);
        m_opacitySlider->setValue(appearance::opacityStepOf(c.iconFrameOpacity));
    }
    if (m_fillSlider) {
        m_fillLabel->setText(appearance::fillLabel(c.iconFillRatio));
        // Blocked for the same reason as the opacity slider: displaying the fill must not change
        // it.
        const QSignalBlocker block(m_fillSlider);
        m_fillSlider->setValue(appearance::fillStepOf(c.iconFillRatio));
    }
}
