// A game's page: what the history knows of one game (time, sessions, first and last played, its
// last 30 days), its note, the size of its saved progress with a way to clear it, the versions of
// that progress kept before (progress/), favourite and play.

#include "common/alert_dialog.h"
#include "common/dialog_widgets.h"
#include "common/icons.h"
#include "history/history_charts.h"
#include "history/history_text.h"
#include "player/game_storage.h"
#include "progress/progress_versions.h"
#include "progress/versions_section.h"
#include "shell/app_locale.h"
#include "shell/home_controller.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

namespace {

const QColor kGrey(0xFF757575);
const QColor kInk(0xFF1B1B21);
const QColor kRed(0xFFD32F2F);

// The subcategory, when the game has one, is looked up instead of the category. An id that
// categoryList() does not know gives the bare category text, so the page still has something to
// show.
QString categoryName(const Game& game) {
    const QString id = game.subCategory.value_or(game.category);
    for (const CategoryInfo& info : categoryList())
        if (info.id == id) return info.label;
    return game.category;
}

// Falls back to a drawn globe or gamepad when the game has no icon path or its file cannot be
// read, so the label is filled either way.
QLabel* gameIcon(const HomePageState& state, const Game& game, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("gamePageIcon"));
    label->setFixedSize(56, 56);
    label->setAlignment(Qt::AlignCenter);
    const QString path = state.gameIconPath(game);
    QImageReader reader(path);
    // The format is told from the file's bytes, so an image with a wrong or missing suffix still
    // loads.
    reader.setDecideFormatFromContent(true);
    const QImage image = path.isEmpty() ? QImage() : reader.read();
    const qreal dpr = label->devicePixelRatioF();
    if (image.isNull()) {
        label->setPixmap(
            iconPixmap(game.isOnline ? Icon::Globe : Icon::Gamepad, 40, QColor(0xFF667EEA), dpr));
    } else {
        // Scaled in device pixels and then marked with the ratio: at 1.5 the image fits 84 by 84
        // pixels and still takes 56 by 56 on the page. Without the mark it would be drawn too
        // large for the label.
        QPixmap pixmap = QPixmap::fromImage(
            image.scaled(QSize(56, 56) * dpr, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        pixmap.setDevicePixelRatio(dpr);
        label->setPixmap(pixmap);
    }
    return label;
}

} // namespace

// The size is that of the game's entry written as compact JSON in UTF-8, not of a file on disk. An
// empty object counts as 0: its text "{}" would otherwise give 2 bytes and leave the clear button
// enabled with nothing to clear.
qint64 HomePageState::gameProgressBytes(const QString& gameId) const {
    const Json& cache = localStorageCache();
    const auto found = cache.find(gameId.toStdString());
    if (found == cache.end() || (found->is_object() && found->empty())) return 0;
    return static_cast<qint64>(compactJsonUtf8(*found).size());
}

// Keeps the current progress as a version before the entry is erased, since afterwards the cache
// no longer holds it. The changed cache is then saved, and the game's web storage is replaced as
// well, so the two do not disagree.
void HomePageState::clearGameProgress(const QString& gameId) {
    progress::keepCurrent(*this, gameId, progress::Reason::BeforeClear);
    Json& cache = changeLocalStorageCache();
    cache.erase(gameId.toStdString());
    saveLocalStorageCache();
    // The game's own web profile forgets its storage at its next load (at once when it is open).
    replaceGamesStorage(*this, {gameId});
    setState();
}

// Builds the page from top to bottom inside a scroll area, then the row of buttons, then the
// connections. The page does not block: what happens later runs in handlers that hold the game's
// id and look up the current state again. An unknown id opens nothing.
void HomePageState::showGamePage(const QString& gameId) {
    const Game* found = findGameById(gameId);
    if (!found) return;
    // A copy, so that building the page does not lean on a pointer into the list of games.
    const Game game = *found;
    const history::GameSummary summary = playHistory.summaryOf(gameId);

    auto* dialog = new AlertDialog;
    dialog->setObjectName(QStringLiteral("gamePageDialog"));
    setCornerRadius(dialog, 16);
    dialog->setMaximumCardWidth(520);
    // A small window keeps its room for the page, not for the margin around it.
    dialog->setScreenInsets(16);
    dialog->setTitle(AppLocale::t(QStringLiteral("gameMore")));

    auto* scroll = new ContentScrollArea;
    scroll->setObjectName(QStringLiteral("gamePageScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 8, 0);
    column->setSpacing(10);

    auto* header = new QHBoxLayout;
    header->addWidget(gameIcon(*this, game, content));
    auto* names = new QVBoxLayout;
    auto* name = textLabel(game.displayName(), 18, kInk, QFont::DemiBold);
    name->setObjectName(QStringLiteral("gamePageName"));
    auto* category = textLabel(categoryName(game), 13, kGrey);
    category->setObjectName(QStringLiteral("gamePageCategory"));
    names->addWidget(name);
    names->addWidget(category);
    header->addLayout(names, 1);
    // One of the player's own games: edit and remove (owngames/), beside its name.
    QPushButton* edit = nullptr;
    QPushButton* remove = nullptr;
    if (game.isAdded) {
        edit = new QPushButton(makeIcon(Icon::Edit, QColor(0xFF667EEA)),
                               AppLocale::t(QStringLiteral("editGame")), content);
        edit->setObjectName(QStringLiteral("gamePageEdit"));
        edit->setAccessibleName(edit->text());
        paintTextButton(edit, QColor(0xFF3F51B5));
        remove = new QPushButton(makeIcon(Icon::Delete, kRed), AppLocale::t(QStringLiteral("removeGame")),
                                 content);
        remove->setObjectName(QStringLiteral("gamePageRemove"));
        remove->setAccessibleName(remove->text());
        paintTextButton(remove, kRed);
        header->addWidget(edit, 0, Qt::AlignTop);
        header->addWidget(remove, 0, Qt::AlignTop);
    }
    column->addLayout(header);

    // The running session counts as it goes: a page opened during play shows it too.
    const qint64 running = currentGameId == gameId ? runningSessionActiveSeconds() : 0;
    auto* facts = new QGridLayout;
    facts->setHorizontalSpacing(16);
    // Adds one row: the translated key on the left, the value on the right, which can be selected
    // with the mouse. It captures by reference and so must be used only while this function runs.
    const auto fact = [&](int row, const char* key, const QString& value, const char* objectName) {
        facts->addWidget(textLabel(AppLocale::t(QString::fromLatin1(key)), 13, kGrey), row, 0);
        auto* label = textLabel(value, 13, kInk, QFont::Medium);
        label->setObjectName(QString::fromLatin1(objectName));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        facts->addWidget(label, row, 1);
    };
    const QString never = AppLocale::t(QStringLiteral("gameNeverPlayed"));
    // Only the time takes in the running session. The number of sessions, the dates and the bars
    // below come from the history alone.
    fact(0, "gamePlayTime", history::durationText(summary.active + running), "gamePagePlayTime");
    fact(1, "gameSessions", QString::number(summary.sessions), "gamePageSessions");
    // A game without a finished session has no first or last moment, and the optional must not be
    // read then.
    fact(2, "gameFirstPlayed", summary.firstPlayed ? history::momentText(*summary.firstPlayed) : never,
         "gamePageFirstPlayed");
    fact(3, "gameLastPlayed", summary.lastPlayed ? history::momentText(*summary.lastPlayed) : never,
         "gamePageLastPlayed");
    facts->setColumnStretch(1, 1);
    column->addLayout(facts);

    column->addWidget(textLabel(AppLocale::t(QStringLiteral("gameLast30Days")), 13, kGrey));
    auto* bars = new DayBarsChart(content);
    // The services' clock decides which day is today when there is one, so the chart agrees with
    // the sessions, which are stamped from the same clock.
    const QDate today = (m_services.clock ? m_services.clock->now() : QDateTime::currentDateTime()).date();
    // Both ends are included: 29 days back plus today makes the 30 bars.
    bars->setDays(today.addDays(-29), playHistory.activeByDay(today.addDays(-29), today, gameId));
    bars->setMinimumHeight(90);
    column->addWidget(bars);

    column->addWidget(textLabel(AppLocale::t(QStringLiteral("gameNoteLabel")), 13, kGrey));
    auto* note = new QPlainTextEdit(content);
    note->setObjectName(QStringLiteral("gamePageNote"));
    note->setPlaceholderText(AppLocale::t(QStringLiteral("gameNoteHint")));
    note->setAccessibleName(AppLocale::t(QStringLiteral("gameNoteLabel")));
    // Filled before textChanged is connected, so showing the stored note does not start the save
    // timer.
    note->setPlainText(gameNote(gameId));
    // Tab moves on to the next control instead of writing a tab into the note, so the keyboard can
    // leave the field.
    note->setTabChangesFocus(true);
    note->setMinimumHeight(70);
    note->setMaximumHeight(110);
    note->setStyleSheet(QStringLiteral("QPlainTextEdit { color: #1B1B21; background: white; "
                                       "border: 1px solid #C4C6D0; border-radius: 8px; padding: 4px; }"));
    column->addWidget(note);
    // Kept a moment after typing stops, and when the page closes.
    auto* noteTimer = new QTimer(note);
    noteTimer->setSingleShot(true);
    // Each change starts the wait again: with keys at 0, 300 and 500 ms the note is kept once, at
    // 1100 ms.
    noteTimer->setInterval(600);
    QPointer<HomePageState> self(this);
    // Writes only when the text differs from the stored note, so the call at closing does nothing
    // if the timer has already kept it. `note` is a plain pointer here: callers must run it while
    // the page's widgets still exist.
    const auto keepNote = [self, note, gameId] {
        if (self && note->toPlainText() != self->gameNote(gameId))
            self->setGameNote(gameId, note->toPlainText());
    };
    connect(note, &QPlainTextEdit::textChanged, noteTimer, qOverload<>(&QTimer::start));
    connect(noteTimer, &QTimer::timeout, note, keepNote);

    auto* progressRow = new QHBoxLayout;
    const qint64 bytes = gameProgressBytes(gameId);
    progressRow->addWidget(textLabel(AppLocale::t(QStringLiteral("gameProgressSize")), 13, kGrey));
    auto* size =
        textLabel(bytes > 0 ? history::sizeText(bytes) : AppLocale::t(QStringLiteral("gameNoProgress")), 13,
                  kInk, QFont::Medium);
    size->setObjectName(QStringLiteral("gamePageProgressSize"));
    progressRow->addWidget(size, 1);
    auto* clear = new QPushButton(AppLocale::t(QStringLiteral("gameClearProgress")), content);
    clear->setObjectName(QStringLiteral("gamePageClearProgress"));
    clear->setAccessibleName(clear->text());
    // Follows the size: with 0 bytes there is nothing to clear. The handlers that change the
    // progress while the page is open have to set both again.
    clear->setEnabled(bytes > 0);
    paintTextButton(clear, kRed);
    progressRow->addWidget(clear);
    column->addLayout(progressRow);
    auto* versions = new progress::VersionsSection(this, gameId, game.displayName(), content);
    column->addWidget(versions);
    // Measures the progress again, because `bytes` is what it was when the page opened. A restore
    // can turn "no progress" into a size, and then the clear button has to come back to life.
    versions->restored = [self = QPointer<HomePageState>(this), gameId, size, clear] {
        if (!self) return;
        const qint64 now = self->gameProgressBytes(gameId);
        size->setText(now > 0 ? history::sizeText(now) : AppLocale::t(QStringLiteral("gameNoProgress")));
        clear->setEnabled(now > 0);
    };
    column->addStretch(1);
    scroll->setWidget(content);
    // setWidget() makes the content paint the window colour: the card shows through instead.
    content->setAutoFillBackground(false);
    dialog->setContent(scroll);

    // The two buttons with icons show only the icon (the heart filled while the game is a
    // favourite): their names are in the tip and for the screen reader, and the row of four fits the
    // card at every window size.
    const auto label = [](QPushButton* button, const QString& text) {
        button->setToolTip(text);
        button->setAccessibleName(text);
    };
    auto* favorite = dialog->addButton(
        QString(), AlertDialog::Text,
        makeIcon(favorites.contains(gameId) ? Icon::Heart : Icon::HeartOutline, QColor(0xFFE53935)));
    favorite->setObjectName(QStringLiteral("gamePageFavorite"));
    label(favorite, favorites.contains(gameId) ? AppLocale::t(QStringLiteral("gameUnfavorite"))
                                               : AppLocale::t(QStringLiteral("gameFavorite")));
    auto* hide = dialog->addButton(QString(), AlertDialog::Text, makeIcon(Icon::Hidden, QColor(0xFF757575)));
    hide->setObjectName(QStringLiteral("gamePageHide"));
    label(hide, AppLocale::t(QStringLiteral("hideGame")));
    // The number is the result that the finished handler receives: 0 just closes, 1 starts the
    // game. The heart and the hide button carry no result and act through their own handlers.
    auto* close = dialog->addAction(AppLocale::t(QStringLiteral("close")), 0);
    close->setObjectName(QStringLiteral("gamePageClose"));
    auto* play = dialog->addAction(AppLocale::t(QStringLiteral("gamePlay")), 1, AlertDialog::Filled);
    play->setObjectName(QStringLiteral("gamePagePlay"));

    // Handlers that close the page check this pointer first, as the work they do before may
    // already have taken the page away.
    QPointer<AlertDialog> page(dialog);
    // Reads the favourites again after the toggle instead of flipping the icon, so that the button
    // shows what the list really holds.
    connect(favorite, &QPushButton::clicked, dialog, [self, gameId, favorite, label] {
        if (!self) return;
        self->toggleFavorite(gameId);
        const bool on = self->favorites.contains(gameId);
        label(favorite, AppLocale::t(on ? QStringLiteral("gameUnfavorite") : QStringLiteral("gameFavorite")));
        favorite->setIcon(makeIcon(on ? Icon::Heart : Icon::HeartOutline, QColor(0xFFE53935)));
    });
    // The name is copied when the page is built, so the message needs no lookup of a game that has
    // just been hidden. Closing with 0 keeps the finished handler from starting it.
    connect(hide, &QPushButton::clicked, dialog, [self, gameId, page, name = game.displayName()] {
        if (!self) return;
        self->hideGame(gameId);
        if (page) page->done(0);
        self->showSnackBar(AppLocale::t(QStringLiteral("gameHidden")).arg(name), 3000);
    });
    if (edit) {
        // The page closes before the next dialog opens, so its fields do not stay on screen with
        // the data that dialog may change.
        connect(edit, &QPushButton::clicked, dialog, [self, gameId, page] {
            if (page) page->done(0);
            if (self) self->showEditGameDialog(gameId);
        });
        connect(remove, &QPushButton::clicked, dialog, [self, gameId, page] {
            if (page) page->done(0);
            if (self) self->confirmRemoveGame(gameId);
        });
    }
    // Asks in a second dialog while the page stays open behind it. Nothing is cleared until the
    // answer is 1.
    connect(clear, &QPushButton::clicked, dialog,
            [self, gameId, size, clear, versions, name = game.displayName()] {
                if (!self) return;
                auto* ask = new AlertDialog;
                ask->setObjectName(QStringLiteral("clearProgressDialog"));
                setCornerRadius(ask, 16);
                ask->setMaximumCardWidth(420);
                ask->setTitle(AppLocale::t(QStringLiteral("gameClearProgress")),
                              makeIcon(Icon::Warning, kRed));
                ask->setMessage(AppLocale::t(QStringLiteral("gameClearProgressAsk")).arg(name));
                ask->addAction(AppLocale::t(QStringLiteral("cancel")), 0)
                    ->setObjectName(QStringLiteral("clearProgressCancel"));
                auto* confirm =
                    ask->addAction(AppLocale::t(QStringLiteral("gameClearProgress")), 1, AlertDialog::Danger);
                confirm->setObjectName(QStringLiteral("clearProgressConfirm"));
                // The answer comes later, when the page may be gone. Each widget is therefore
                // watched by itself, while the clearing depends only on the controller being
                // alive.
                QPointer<QLabel> sizeLabel(size);
                QPointer<QPushButton> clearButton(clear);
                QPointer<progress::VersionsSection> versionList(versions);
                connect(ask, &AlertDialog::finished, self,
                        [self, gameId, name, sizeLabel, clearButton, versionList](int result) {
                            if (result != 1 || !self) return;
                            self->clearGameProgress(gameId);
                            // Must follow the clearing, which keeps a version of the old progress
                            // first: a list refreshed earlier would lack it.
                            if (versionList) versionList->refresh();
                            if (sizeLabel) sizeLabel->setText(AppLocale::t(QStringLiteral("gameNoProgress")));
                            if (clearButton) clearButton->setEnabled(false);
                            self->showSnackBar(AppLocale::t(QStringLiteral("gameProgressCleared")).arg(name));
                        });
                ask->open();
            });
    // Bound to the controller and run for every way the page ends. Only result 1 goes on to play.
    connect(dialog, &AlertDialog::finished, this, [self, keepNote, gameId](int result) {
        // Comes before the early return, so text typed within the last 600 ms is kept whichever
        // button closed the page.
        keepNote();
        if (!self || result != 1) return;
        // Looked up again by id, since the game may have been changed or removed while the page
        // was open. If it is gone, nothing starts.
        if (const Game* game = findGameById(gameId)) self->openGame(*game);
    });
    dialog->open();
    note->setFocus();
}
