// The statistics of the play history: today, this week and in all; the last 30 days as bars; the
// past year as a calendar of days; the ten most played games; the time of each category.

#include "common/alert_dialog.h"
#include "common/dialog_widgets.h"
#include "common/icons.h"
#include "history/history_charts.h"
#include "history/history_text.h"
#include "shell/app_locale.h"
#include "shell/home_controller.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const QColor kGrey(0xFF757575);
const QColor kInk(0xFF1B1B21);
const QColor kAccent(0xFF667EEA);

// Takes a locale key, not the text to show.
QLabel* caption(const char* key) {
    auto* label = textLabel(AppLocale::t(QString::fromLatin1(key)), 13, kGrey, QFont::Medium);
    return label;
}

// A row of a ranking: the name, a bar of its share of the largest, and the time.
QWidget* rankRow(const QString& name, qint64 seconds, qint64 largest, const QString& objectName,
                 QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(objectName);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* title = textLabel(name, 13, kInk);
    title->setMinimumWidth(60);
    layout->addWidget(title, 2);
    auto* bar = new QProgressBar(row);
    bar->setTextVisible(false);
    bar->setRange(0, 1000);
    // The bar counts in thousandths: 1800 of 7200 seconds gives 250. Multiplying before dividing
    // matters, as 1800 / 7200 in whole numbers is 0. `largest` is 0 when the ranked games have
    // only sessions without active time, and the test avoids dividing by it.
    bar->setValue(largest > 0 ? int(1000 * seconds / largest) : 0);
    bar->setFixedHeight(8);
    bar->setAccessibleName(name);
    bar->setStyleSheet(
        QStringLiteral("QProgressBar { background: #E8EAF6; border: none; border-radius: 4px; }"
                       "QProgressBar::chunk { background: #667EEA; border-radius: 4px; }"));
    layout->addWidget(bar, 3);
    auto* time = textLabel(history::durationText(seconds), 13, kInk, QFont::Medium);
    time->setObjectName(objectName + QStringLiteral("Time"));
    layout->addWidget(time, 0, Qt::AlignRight);
    // The bar shows no text, so the row's accessible name carries both the name and the time.
    row->setAccessibleName(name + QStringLiteral(": ") + time->text());
    return row;
}

} // namespace

// Reads the history once, while the dialog is being built, and fills the sections from top to
// bottom. The sums, charts and rankings are not updated here afterwards.
void HomePageState::showStatisticsDialog() {
    // The clock is read a single time, so that today, the week and both charts agree even if
    // midnight passes meanwhile. The service's clock goes before the system's when there is one.
    const QDateTime now = m_services.clock ? m_services.clock->now() : QDateTime::currentDateTime();
    const QDate today = now.date();
    const qint64 dayStart = QDateTime(today, QTime(0, 0)).toSecsSinceEpoch();
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday: on a Wednesday this goes back 2 days, to
    // Monday's midnight.
    const qint64 weekStart = QDateTime(today.addDays(1 - today.dayOfWeek()), QTime(0, 0)).toSecsSinceEpoch();
    // activeBetween() leaves out its end, so one second more includes a session that started in
    // the current second.
    const qint64 end = now.toSecsSinceEpoch() + 1;

    auto* dialog = new AlertDialog;
    dialog->setObjectName(QStringLiteral("statisticsDialog"));
    // A small window keeps its room for the figures, not for the margin around them.
    dialog->setScreenInsets(16);
    setCornerRadius(dialog, 16);
    dialog->setMaximumCardWidth(680);
    dialog->setTitle(AppLocale::t(QStringLiteral("statsTitle")), makeIcon(Icon::Chart, kAccent));

    auto* scroll = new ContentScrollArea;
    scroll->setObjectName(QStringLiteral("statisticsScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 8, 0);
    column->setSpacing(8);

    auto* totals = new QGridLayout;
    // Each key does double duty: it looks up the tile's caption and becomes the object name of its
    // value label.
    const std::pair<const char*, qint64> sums[] = {{"statsToday", playHistory.activeBetween(dayStart, end)},
                                                   {"statsWeek", playHistory.activeBetween(weekStart, end)},
                                                   {"statsAll", playHistory.activeTotal()}};
    for (int i = 0; i < 3; ++i) {
        QFrame* tile = tintedBox(kAccent, 0.10, content);
        tile->layout()->setContentsMargins(10, 8, 10, 8);
        tile->layout()->addWidget(caption(sums[i].first));
        auto* value = textLabel(history::durationText(sums[i].second), 16, kInk, QFont::DemiBold);
        value->setObjectName(QString::fromLatin1(sums[i].first));
        value->setAccessibleName(AppLocale::t(QString::fromLatin1(sums[i].first)) + QStringLiteral(": ") +
                                 value->text());
        tile->layout()->addWidget(value);
        totals->addWidget(tile, 0, i);
    }
    column->addLayout(totals);

    column->addWidget(caption("gameLast30Days"));
    auto* bars = new DayBarsChart(content);
    bars->setObjectName(QStringLiteral("statsDays"));
    // 29 days back and today make 30 bars. The chart's first day and the start of the queried
    // range must be the same date, or the bars would stand under the wrong days.
    bars->setDays(today.addDays(-29), playHistory.activeByDay(today.addDays(-29), today));
    bars->setMinimumHeight(100);
    column->addWidget(bars);

    column->addWidget(caption("statsYear"));
    auto* year = new YearHeatMap(content);
    year->setObjectName(QStringLiteral("statsYearMap"));
    // Goes to this week's Monday, then 52 whole weeks back, so the range always starts on a
    // Monday. It covers 365 days when today is a Monday and 371 when it is a Sunday.
    const QDate yearStart = today.addDays(1 - today.dayOfWeek() - 52 * 7);
    // Unlike the bars, the map is given the last day; the list's final entry is today's.
    year->setDays(today, playHistory.activeByDay(yearStart, today));
    column->addWidget(year);

    const auto top = playHistory.mostPlayed(10);
    column->addWidget(caption("statsTop"));
    if (top.isEmpty()) {
        auto* nothing = textLabel(AppLocale::t(QStringLiteral("statsNothing")), 13, kGrey);
        nothing->setObjectName(QStringLiteral("statsNothing"));
        column->addWidget(nothing);
    }
    for (int i = 0; i < top.size(); ++i) {
        const Game* game = findGameById(top[i].first);
        // A game that the look-up no longer finds keeps its place in the ranking under its bare
        // id. The list comes sorted, so its first entry is the largest and sets the scale of every
        // bar.
        column->addWidget(rankRow(game ? game->displayName() : top[i].first, top[i].second,
                                  top.first().second, QStringLiteral("statsTop%1").arg(i), content));
    }

    // Time by category, in the order of the category list.
    QMap<QString, qint64> byCategory;
    const QHash<QString, qint64> byGame = playHistory.activeByGame();
    for (auto it = byGame.begin(); it != byGame.end(); ++it) {
        // Games that cannot be found have no category and are left out, so these rows can add up
        // to less than the total above.
        if (const Game* game = findGameById(it.key())) byCategory[game->category] += it.value();
    }
    if (!byCategory.isEmpty()) {
        column->addWidget(caption("statsByCategory"));
        // Reading the maximum needs at least one entry, which the test above ensures. The map's
        // iterators yield the times, not the category ids.
        const qint64 largest = *std::max_element(byCategory.begin(), byCategory.end());
        // The map is sorted by id, so the rows follow the category list instead. Entries marked as
        // parent and categories without an entry in the map get no row.
        for (const CategoryInfo& info : categoryList()) {
            if (info.parent || !byCategory.contains(info.id)) continue;
            column->addWidget(rankRow(info.label, byCategory.value(info.id), largest,
                                      QStringLiteral("statsCategory_%1").arg(info.id), content));
        }
    }
    // Takes up spare height, so that the rows stay together at the top.
    column->addStretch(1);
    scroll->setWidget(content);
    // setWidget() makes the content paint the window colour: the card shows through instead.
    content->setAutoFillBackground(false);
    dialog->setContent(scroll);
    dialog->addAction(AppLocale::t(QStringLiteral("close")), 0)
        ->setObjectName(QStringLiteral("statisticsClose"));
    dialog->open();
}
