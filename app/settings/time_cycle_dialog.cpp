// "时间周期": how many days have passed since the two releases.

#include "common/alert_dialog.h"
#include "common/icons.h"
#include "settings/appearance.h"
#include "shell/app_locale.h"
#include "shell/home_controller.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One tinted box: icon, caption, the count in large bold with "days", and the date.
QFrame* dayBox(const QString& objectName, Icon icon, const QColor& color, const QString& caption, qint64 days,
               const QString& date, QWidget* parent) {
    // Texts are looked up while the box is built, so a later change of language does not reach a
    // box that already exists.
    auto* box = new QFrame(parent);
    box->setObjectName(objectName);
    QColor tint = color;
    tint.setAlphaF(0.08f);
    // The selector names this one object because QLabel is a QFrame too: a bare QFrame rule would
    // also tint and round the labels inside. HexArgb keeps the alpha in the colour's name; 8% of
    // green 4CAF50 comes out as #144caf50, while the plain name would drop the alpha and fill the
    // box solidly.
    box->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border-radius: 12px; }")
                           .arg(objectName, tint.name(QColor::HexArgb)));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(4);
    auto* iconLabel = new QLabel(box);
    iconLabel->setPixmap(iconPixmap(icon, 28, color, box->devicePixelRatioF()));
    iconLabel->setAlignment(Qt::AlignCenter);
    column->addWidget(iconLabel);
    auto* captionLabel = new QLabel(caption, box);
    captionLabel->setAlignment(Qt::AlignCenter);
    captionLabel->setStyleSheet(QStringLiteral("color: #757575; font-size: 12px;"));
    column->addWidget(captionLabel);

    auto* countRow = new QHBoxLayout;
    countRow->setSpacing(4);
    // This stretch and the equal one after the unit keep the pair centred at whatever width the
    // number takes.
    countRow->addStretch(1);
    auto* count = new QLabel(QString::number(days), box);
    count->setObjectName(objectName + QStringLiteral("Count"));
    count->setStyleSheet(QStringLiteral("color: %1; font-size: 32px; font-weight: 700;").arg(color.name()));
    auto* unit = new QLabel(AppLocale::t(QStringLiteral("days")), box);
    unit->setStyleSheet(QStringLiteral("color: %1; font-size: 14px;").arg(color.name()));
    // Both labels sit on one baseline, so the 14px unit lines up with the foot of the 32px digits.
    countRow->addWidget(count, 0, Qt::AlignBaseline);
    countRow->addWidget(unit, 0, Qt::AlignBaseline);
    countRow->addStretch(1);
    column->addLayout(countRow);

    auto* dateLabel = new QLabel(date, box);
    dateLabel->setAlignment(Qt::AlignCenter);
    dateLabel->setStyleSheet(QStringLiteral("color: #9E9E9E; font-size: 11px;"));
    column->addWidget(dateLabel);
    // Joins the parts into one phrase for screen readers, such as "Original Release 100 days".
    box->setAccessibleName(caption + QLatin1Char(' ') + QString::number(days) + QLatin1Char(' ') +
                           AppLocale::t(QStringLiteral("days")));
    return box;
}

} // namespace

void HomePageState::showTimeCycleDialog() {
    // Counted once, when the dialog opens.
    const QDateTime now = m_services.clock ? m_services.clock->now() : QDateTime::currentDateTime();
    // Both counts use the same `now`, so they cannot fall on different sides of midnight.
    const qint64 original = appearance::daysSince(appearance::originalBirthTime(), now);
    const qint64 refactored = appearance::daysSince(appearance::refactoredBirthTime(), now);

    auto* dialog = new AlertDialog(rootWidget());
    dialog->setObjectName(QStringLiteral("timeCycleDialog"));
    dialog->setTitle(AppLocale::t(QStringLiteral("timeCycle")),
                     makeIcon(Icon::Clock, QColor(kAccentColor), 28));
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // The date shown is plain text, while the count comes from appearance::originalBirthTime(); a
    // change to one has to be made in the other as well. The same holds for the second box.
    column->addWidget(dayBox(QStringLiteral("originalBirthBox"), Icon::History, QColor(kAccentColor),
                             AppLocale::t(QStringLiteral("originalBirth")), original,
                             QStringLiteral("2024-06-14"), content));
    column->addWidget(dayBox(QStringLiteral("refactoredBirthBox"), Icon::Refresh, QColor(0xFF4CAF50),
                             AppLocale::t(QStringLiteral("refactoredBirth")), refactored,
                             QStringLiteral("2026-05-20"), content));
    content->setMinimumWidth(260);
    dialog->setContent(content);
    dialog->addAction(AppLocale::t(QStringLiteral("close")), 0)
        ->setObjectName(QStringLiteral("timeCycleClose"));
    dialog->open();
}
