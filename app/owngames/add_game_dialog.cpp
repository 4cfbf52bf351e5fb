/*
 * Builds the dialogs that add a player's game, edit it or find its lost files again, and lets
 * things dropped on the window start an addition. One form widget serves the three dialogs and
 * holds the chosen source, name and icon. Copying and unpacking run on a worker thread that shares
 * a progress object with the form's bar and the dialog's close handler. Dialog, form and home page
 * may vanish while a coroutine waits, so they are held as QPointer and tested again afterwards.
 * When adding, the files come first and the list entry last, so a failure in between can remove
 * the files.
 */
#include "owngames/add_game_dialog.h"

#include "common/alert_dialog.h"
#include "common/detached_task.h"
#include "common/dialog_widgets.h"
#include "common/icons.h"
#include "owngames/game_files.h"
#include "shell/app_locale.h"
#include "shell/home_controller.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent>

#include <qcoro/qcorofuture.h>

#include <memory>

namespace owngames {

namespace {

const QColor kInk(0xFF1B1B21);
const QColor kGrey(0xFF5F6368);
const QColor kRed(0xFFC62828);
constexpr int kPreviewSide = 56;

// Set once on the form, this sheet reaches the fields inside it through Qt's style cascade. The
// source buttons carry a sheet of their own. The disabled colours matter because setBusy() greys
// out the fields during a copy.
const QString kFieldStyle = QStringLiteral(
    "QLineEdit, QComboBox { color: #1B1B21; background: white; border: 1px solid #C4C6D0; border-radius: "
    "8px; "
    "padding: 5px 8px; font-size: 14px; } QLineEdit:focus, QComboBox:focus { border: 2px solid #667EEA; }"
    "QLineEdit:disabled, QComboBox:disabled { color: #74777F; background: #F1F0F4; }"
    "QComboBox QAbstractItemView { color: #1B1B21; background: white; selection-background-color: #DDE1FF; "
    "selection-color: #1B1B21; }"
    "QCheckBox { color: #1B1B21; font-size: 13px; } QCheckBox:disabled { color: #74777F; }"
    "QProgressBar { border: 1px solid #C4C6D0; border-radius: 5px; background: #F1F0F4; height: 10px; }"
    "QProgressBar::chunk { background: #667EEA; border-radius: 4px; }");

// The categories an added game may go to: its own chip first, then the local ones.
void fillCategories(QComboBox* box, const QString& current) {
    // The item text is the translated label and the item data is the category id. GameForm::fill()
    // reads the data back, so an item added without it would store an empty category.
    box->addItem(AppLocale::t(QStringLiteral("categoryMyGames")), kCategoryId);
    for (const CategoryInfo& info : categoryList(false)) {
        if (info.id.isEmpty() || info.id == QLatin1String("online") || info.parent) continue;
        box->addItem(info.label, info.id);
    }
    // findData gives -1 for a category that is not in the list, for instance one that was skipped
    // above. The box then shows its first entry, the player's own category.
    const int index = box->findData(current);
    box->setCurrentIndex(index < 0 ? 0 : index);
}

QPushButton* sourceButton(const QString& text, Icon icon, const QString& objectName, QWidget* parent) {
    auto* button = new QPushButton(makeIcon(icon, QColor(0xFF667EEA), 18), text, parent);
    button->setObjectName(objectName);
    button->setAccessibleName(text);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { color: #3F51B5; background: white; border: 1px solid #C4C6D0; border-radius: 8px; "
        "padding: 5px 10px; font-size: 13px; } QPushButton:focus, QPushButton:hover { border: 2px solid "
        "#667EEA; }"
        "QPushButton:disabled { color: #74777F; }"));
    return button;
}

// The buddy gives the field its label for keyboard and accessibility use. openMissingFilesDialog()
// also relies on it: it finds the captions to hide by looking for labels that have a buddy.
QLabel* fieldLabel(const char* key, QWidget* buddy) {
    auto* label = textLabel(AppLocale::t(QString::fromLatin1(key)), 13, kGrey, QFont::Medium);
    label->setBuddy(buddy);
    return label;
}

// Scales to device pixels and then tells the pixmap its ratio, so it is drawn at the logical size
// yet stays sharp. At a ratio of 1.5 the 56 pixel side becomes 84 device pixels, painted as 56. A
// null image gives a null pixmap.
QPixmap previewOf(const QImage& image, qreal dpr) {
    if (image.isNull()) return QPixmap();
    QPixmap pixmap = QPixmap::fromImage(
        image.scaled(QSize(kPreviewSide, kPreviewSide) * dpr, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(dpr);
    return pixmap;
}

// The format is taken from the file's content, so a picture with the wrong extension still loads.
// Anything unreadable gives a null image, which the callers test for.
QImage readPicture(const QString& path) {
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

// The chosen picture, as a PNG of at most 256 pixels in the pictures folder; its file name, or ""
// when it cannot be read or kept.
QString keepPicture(const QString& source, const QString& saveDataDir, const QString& id) {
    QImage image = readPicture(source);
    if (image.isNull() || saveDataDir.isEmpty()) return QString();
    // Pictures are only made smaller, with their proportions kept: 1024 x 512 becomes 256 x 128,
    // while 64 x 64 stays as it is.
    if (image.width() > 256 || image.height() > 256)
        image = image.scaled(256, 256, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QDir().mkpath(picturesFolder(saveDataDir));
    // The current time in base 36 makes the name differ from that of a picture kept earlier for
    // the same game. A newly chosen picture therefore gets its own file instead of overwriting the
    // one the saved record still names.
    const QString name = id + QStringLiteral("-p") +
                         QString::number(QDateTime::currentMSecsSinceEpoch(), 36) + QStringLiteral(".png");
    if (!image.save(QDir(picturesFolder(saveDataDir)).filePath(name), "PNG")) return QString();
    return name;
}

// Copies or unpacks on a worker; the bar follows the worker's count until it is done.
QCoro::Task<FilesResult> runFiles(bool archive, QString source, QString target,
                                  std::shared_ptr<FilesProgress> progress, QPointer<QProgressBar> bar) {
    // Only the parent folder is made here. The target itself is left to the copy or unpack
    // function.
    QDir().mkpath(QFileInfo(target).path());
    // The worker gets its own copies of the paths and a share of the progress object. It never
    // touches the form or the bar, which belong to the interface thread and may be gone before the
    // work ends.
    QFuture<FilesResult> work = QtConcurrent::run([archive, source, target, progress] {
        return archive ? unpackArchive(source, target, FilesLimits{}, progress.get())
                       : copyFolder(source, target, FilesLimits{}, progress.get());
    });
    // The timer lives in the coroutine's frame, so it keeps ticking while the coroutine waits
    // below and stops by itself when the coroutine ends.
    QTimer follow;
    follow.setInterval(50);
    QObject::connect(&follow, &QTimer::timeout, [bar, progress] {
        if (!bar) return;
        const qint64 total = progress->total.load();
        if (total <= 0) {
            // A range of 0 to 0 shows Qt's busy animation, used as long as the worker has not
            // reported a total.
            bar->setRange(0, 0);
            return;
        }
        bar->setRange(0, 1000);
        // The counts are 64 bit and the bar takes an int, so progress is scaled to thousandths: 30
        // of 120 gives 250. The minimum keeps the bar at its end if the count runs past the total.
        bar->setValue(int(std::min<qint64>(1000, progress->done.load() * 1000 / total)));
    });
    follow.start();
    // Waiting here returns to the event loop, so the window stays responsive and the timer can
    // fire. The parameters are taken by value because the frame must own them across this point.
    FilesResult result = co_await work;
    co_return result;
}

// Reads at most the first 256 KB, so a very large page is not loaded just for its title. A file
// that cannot be opened gives an empty string, and callers then fall back on the file or folder
// name.
QString readTitle(const QString& file) {
    QFile page(file);
    if (!page.open(QIODevice::ReadOnly)) return QString();
    return pageTitle(page.read(256 * 1024));
}

// Decides by the ending alone, in any case, whether a file is taken as a start page. takeSource()
// treats other existing files as archives.
bool isPageFile(const QString& path) {
    return path.endsWith(QLatin1String(".html"), Qt::CaseInsensitive) ||
           path.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive);
}

// The form of the add and the edit dialogs.
class GameForm : public QWidget {
public:
    // A null `editing` builds the add form, with the address field, the two source buttons and the
    // source label. Otherwise those four pointers stay null, and the source of the game cannot be
    // changed from the form.
    GameForm(HomePageState* state, const AddedGame* editing) : m_state(state) {
        setObjectName(QStringLiteral("addGameForm"));
        setStyleSheet(kFieldStyle);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(8);
        const QString saveData = state->services().saveDataDir;

        if (!editing) {
            m_address = new QLineEdit(this);
            m_address->setObjectName(QStringLiteral("addGameAddress"));
            m_address->setPlaceholderText(AppLocale::t(QStringLiteral("addGameAddressHint")));
            m_address->setAccessibleName(m_address->placeholderText());
            column->addWidget(fieldLabel("addGameSource", m_address));
            column->addWidget(m_address);
            auto* buttons = new QHBoxLayout;
            m_folderButton = sourceButton(AppLocale::t(QStringLiteral("addGameFolder")), Icon::Folder,
                                          QStringLiteral("addGameFolderButton"), this);
            m_fileButton = sourceButton(AppLocale::t(QStringLiteral("addGameFile")), Icon::Document,
                                        QStringLiteral("addGameFileButton"), this);
            buttons->addWidget(m_folderButton);
            buttons->addWidget(m_fileButton);
            buttons->addStretch(1);
            column->addLayout(buttons);
            m_sourceLabel = textLabel(QString(), 12, kGrey);
            m_sourceLabel->setObjectName(QStringLiteral("addGameSourceLabel"));
            m_sourceLabel->setWordWrap(true);
            m_sourceLabel->hide();
            column->addWidget(m_sourceLabel);
            // textEdited fires for typing but not for setText() or clear(). That lets
            // chooseFiles() empty the address without switching back to an address source, and it
            // is why takeSource() has to call chooseAddress() itself.
            connect(m_address, &QLineEdit::textEdited, this, [this](const QString& text) {
                // Typing an address replaces a chosen folder or archive.
                if (!text.trimmed().isEmpty() && m_kind != SourceKind::Address) chooseAddress();
                proposeAddressName();
            });
        }

        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(10);
        grid->setVerticalSpacing(6);
        m_name = new QLineEdit(this);
        m_name->setObjectName(QStringLiteral("addGameName"));
        m_name->setPlaceholderText(AppLocale::t(QStringLiteral("addGameNameHint")));
        m_name->setAccessibleName(AppLocale::t(QStringLiteral("addGameName")));
        m_name->setMaxLength(200);
        // Only typing sets the flag, since a proposed name is put in with setText(). From then on
        // the proposals leave the player's name alone.
        connect(m_name, &QLineEdit::textEdited, this, [this] {
            m_nameTyped = true;
            updatePreview();
        });
        grid->addWidget(fieldLabel("addGameName", m_name), 0, 0);
        grid->addWidget(m_name, 0, 1, 1, 2);

        m_category = new QComboBox(this);
        m_category->setObjectName(QStringLiteral("addGameCategory"));
        m_category->setAccessibleName(AppLocale::t(QStringLiteral("addGameCategory")));
        fillCategories(m_category, editing ? editing->category : kCategoryId);
        grid->addWidget(fieldLabel("addGameCategory", m_category), 1, 0);
        grid->addWidget(m_category, 1, 1, 1, 2);

        m_icon = new QComboBox(this);
        m_icon->setObjectName(QStringLiteral("addGameIconChoice"));
        m_icon->setAccessibleName(AppLocale::t(QStringLiteral("addGameIcon")));
        m_preview = new QLabel(this);
        m_preview->setObjectName(QStringLiteral("addGameIconPreview"));
        m_preview->setFixedSize(kPreviewSide, kPreviewSide);
        m_preview->setAlignment(Qt::AlignCenter);
        m_pictureButton = sourceButton(AppLocale::t(QStringLiteral("addGamePickPicture")), Icon::Image,
                                       QStringLiteral("addGamePictureButton"), this);
        auto* iconRow = new QHBoxLayout;
        iconRow->setSpacing(10);
        iconRow->addWidget(m_preview);
        auto* iconColumn = new QVBoxLayout;
        iconColumn->addWidget(m_icon);
        iconColumn->addWidget(m_pictureButton, 0, Qt::AlignLeft);
        iconRow->addLayout(iconColumn, 1);
        grid->addWidget(fieldLabel("addGameIcon", m_icon), 2, 0, Qt::AlignTop);
        grid->addLayout(iconRow, 2, 1, 1, 2);
        grid->setColumnStretch(1, 1);
        column->addLayout(grid);

        m_network = new QCheckBox(AppLocale::t(QStringLiteral("addGameNetwork")), this);
        m_network->setObjectName(QStringLiteral("addGameNetwork"));
        m_network->setAccessibleName(m_network->text());
        m_network->setChecked(editing ? editing->network : true);
        column->addWidget(m_network);

        m_progress = new QProgressBar(this);
        m_progress->setObjectName(QStringLiteral("addGameProgress"));
        m_progress->setAccessibleName(AppLocale::t(QStringLiteral("addGameCopying")));
        m_progress->setTextVisible(false);
        m_progress->setFixedHeight(10);
        m_progress->hide();
        m_progressText = textLabel(QString(), 12, kGrey);
        m_progressText->setObjectName(QStringLiteral("addGameProgressText"));
        m_progressText->hide();
        column->addWidget(m_progressText);
        column->addWidget(m_progress);
        m_error = textLabel(QString(), 13, kRed, QFont::Medium);
        m_error->setObjectName(QStringLiteral("addGameError"));
        m_error->setWordWrap(true);
        m_error->hide();
        column->addWidget(m_error);

        if (editing) {
            // The form keeps a copy, because the caller's record need not outlive the constructor
            // while the form goes on using it for previews.
            m_editing = *editing;
            m_kind = editing->kind;
            m_name->setText(editing->name);
            // A saved name counts as typed, so no proposal may replace it.
            m_nameTyped = true;
            const QString folder = filesFolder(saveData, editing->id);
            // The icon found beside the page is only the default. A path stored in the record
            // replaces it, with the five characters of "file:" cut off: "file:img/icon.png" gives
            // "img/icon.png", relative to the game's folder. With neither, the "own" entry is left
            // out of the box.
            m_ownIcon = editing->hasFiles() ? findOwnIcon(folder, editing->page) : QString();
            if (editing->icon.startsWith(QLatin1String("file:"))) m_ownIcon = editing->icon.mid(5);
            if (!m_ownIcon.isEmpty())
                m_icon->addItem(AppLocale::t(QStringLiteral("addGameIconOwn")), QStringLiteral("own"));
            // An address game's picture is its page's own icon when it has one.
            m_icon->addItem(AppLocale::t(editing->hasFiles() ? QStringLiteral("addGameIconScreen")
                                                             : QStringLiteral("addGameIconAuto")),
                            QStringLiteral("screen"));
            m_icon->addItem(AppLocale::t(QStringLiteral("addGameIconTile")), QStringLiteral("tile"));
            if (editing->icon.startsWith(QLatin1String("picture:"))) {
                // m_picture is the full path the preview reads. m_pictureKept is the bare file
                // name, and having it set tells chosenIcon() that the picture is already in the
                // pictures folder and needs no new copy.
                m_picture = QDir(picturesFolder(saveData)).filePath(editing->icon.mid(8));
                m_pictureKept = editing->icon.mid(8);
                m_icon->addItem(AppLocale::t(QStringLiteral("addGameIconPicture")),
                                QStringLiteral("picture"));
            }
            // The stored icon may carry a path, but the box knows only plain words, so the
            // prefixed forms are mapped to "own" and "picture". "screen" and "tile" pass through
            // unchanged. A value without an entry selects the first one.
            const QString current = editing->icon.startsWith(QLatin1String("file:")) ? QStringLiteral("own")
                                    : editing->icon.startsWith(QLatin1String("picture:"))
                                        ? QStringLiteral("picture")
                                        : editing->icon;
            m_icon->setCurrentIndex(std::max(0, m_icon->findData(current)));
            // An address game cannot do without the network, so the box can be changed only for
            // games that have files of their own.
            m_network->setEnabled(editing->hasFiles());
        } else {
            m_icon->addItem(AppLocale::t(QStringLiteral("addGameIconAuto")), QStringLiteral("auto"));
            m_icon->addItem(AppLocale::t(QStringLiteral("addGameIconTile")), QStringLiteral("tile"));
            m_network->setEnabled(false);
        }
        // Connected after the box has been filled, so adding entries and choosing the current one
        // do not each redraw the preview. The single call at the end of the constructor does it
        // once.
        connect(m_icon, &QComboBox::currentIndexChanged, this, [this] { updatePreview(); });
        connect(m_pictureButton, &QPushButton::clicked, this, [this] { startTask(pickPicture(this)); });
        if (m_folderButton) {
            connect(m_folderButton, &QPushButton::clicked, this, [this] { startTask(pickFolder(this)); });
            connect(m_fileButton, &QPushButton::clicked, this, [this] { startTask(pickFile(this)); });
        }
        updatePreview();
    }

    // A folder, an archive, a page file or an address, dropped on the window or chosen.
    void takeSource(const QString& source) {
        // For the add form only, since the branches write to the address field and the source
        // label. The address test comes first, then folder, page and archive. A page stands for
        // the whole folder around it: /games/maze/play.html gives the folder /games/maze and the
        // page play.html. A path that does not exist changes nothing.
        const QFileInfo info(source);
        if (isGameAddress(source)) {
            m_address->setText(source.trimmed());
            chooseAddress();
            proposeAddressName();
        } else if (info.isDir()) {
            chooseFiles(SourceKind::Folder, info.absoluteFilePath(), QString());
        } else if (info.isFile() && isPageFile(source)) {
            chooseFiles(SourceKind::Folder, info.absolutePath(), info.fileName());
        } else if (info.isFile()) {
            chooseFiles(SourceKind::Archive, info.absoluteFilePath(), QString());
        }
    }

    // An empty text hides the line, which is how the flows clear an earlier error before a new
    // attempt.
    void showError(const QString& text) {
        m_error->setText(text);
        m_error->setVisible(!text.isEmpty());
        refit();
    }
    // The card takes the form's new height once lines came or went (the source, the progress, an error).
    void refit() {
        // The zero timer puts the work off until the event loop runs again, when the lines that
        // were just shown or hidden count in the layout.
        QPointer<GameForm> self(this);
        QTimer::singleShot(0, this, [self] {
            if (!self) return;
            // Climbs the parents instead of expecting the dialog directly above, because the
            // missing files dialog wraps the form in another widget. A form that is not inside a
            // dialog yet finds none and does nothing.
            for (QWidget* up = self->parentWidget(); up; up = up->parentWidget())
                if (auto* dialog = qobject_cast<AlertDialog*>(up)) {
                    // The insets are given back unchanged. The call is made for its effect of
                    // laying the card out again.
                    dialog->setScreenInsets(dialog->screenInset());
                    return;
                }
        });
    }

    // Locks or frees the fields and shows or hides the progress lines. Each start and end of a
    // copy has to come through here, because m_busy is what makes a second click on a confirm
    // button return without effect.
    void setBusy(bool busy, const QString& text = QString()) {
        m_busy = busy;
        for (QWidget* widget :
             std::initializer_list<QWidget*>{m_address, m_folderButton, m_fileButton, m_name, m_category,
                                             m_icon, m_pictureButton, m_network})
            if (widget) widget->setEnabled(!busy && (widget != m_network || m_kind != SourceKind::Address));
        m_progress->setVisible(busy);
        m_progressText->setVisible(busy);
        m_progressText->setText(text);
        m_progress->setAccessibleName(text);
        // Starts as a busy animation. The timer in runFiles() switches to a real range once the
        // worker knows the total.
        m_progress->setRange(0, 0);
        refit();
    }

    // What the form says about the game, on top of `game` (id and files set by the caller).
    void fill(AddedGame& game, const QString& proposedName) const {
        // Outer blanks are dropped and inner runs become one space, so "  My   Maze " is stored as
        // "My Maze" and a name made of blanks counts as empty. The caller must have set game.kind
        // beforehand, because the nameFromPage and network values below depend on it.
        const QString typed = m_name->text().simplified();
        game.name = typed.isEmpty() ? proposedName : typed;
        // True only for an address game whose name was merely proposed. The edit form starts with
        // m_nameTyped set, so a record saved from there gets false.
        game.nameFromPage = !m_nameTyped && game.kind == SourceKind::Address;
        game.category = m_category->currentData().toString();
        game.network = game.kind == SourceKind::Address || m_network->isChecked();
    }
    // Returns the item data, one of "auto", "own", "screen", "tile" or "picture". Code must
    // compare these words and not the visible labels, which are translated.
    QString iconChoice() const { return m_icon->currentData().toString(); }

    HomePageState* m_state;
    // This field, the two source buttons and the source label are null when a game is edited.
    QLineEdit* m_address = nullptr;
    QPushButton* m_folderButton = nullptr;
    QPushButton* m_fileButton = nullptr;
    QLabel* m_sourceLabel = nullptr;
    QLineEdit* m_name = nullptr;
    QComboBox* m_category = nullptr;
    QComboBox* m_icon = nullptr;
    QLabel* m_preview = nullptr;
    QPushButton* m_pictureButton = nullptr;
    QCheckBox* m_network = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_progressText = nullptr;
    QLabel* m_error = nullptr;
    bool m_busy = false;
    // Set once the name is the player's own. While it is false, choosing another source may
    // replace the name.
    bool m_nameTyped = false;
    SourceKind m_kind = SourceKind::Address;
    // The chosen folder or archive, empty for an address. The original is read from here, and the
    // game gets its own copy.
    QString m_sourcePath;
    // The start page within the folder, or empty when the player picked none, in which case the
    // copied files decide.
    QString m_page;
    // Path of the game's own icon, relative to its folder. It must be cleared when the source
    // changes, or it would be looked up in the wrong folder.
    QString m_ownIcon;
    QString m_picture;
    // Name of the picture in the pictures folder. Empty means that m_picture is a file of the
    // player's that still has to be copied on saving.
    QString m_pictureKept;
    std::optional<AddedGame> m_editing;
    // Set only while a copy or unpack runs. The dialog's finished handler uses it to ask the
    // worker to stop.
    std::shared_ptr<FilesProgress> m_work;

private:
    // Drops what belonged to a folder or archive, so that nothing of it ends up in the address
    // game. The network box is ticked and locked, in line with fill(), which stores true for an
    // address whatever the box says.
    void chooseAddress() {
        m_kind = SourceKind::Address;
        m_sourcePath.clear();
        m_page.clear();
        m_ownIcon.clear();
        m_sourceLabel->hide();
        refit();
        m_network->setChecked(true);
        m_network->setEnabled(false);
        showError(QString());
        updatePreview();
    }
    void proposeAddressName() {
        if (m_nameTyped) return;
        const QUrl url(m_address->text().trimmed());
        // The host serves as the name until the page gives a better one. Text without a scheme has
        // no host for QUrl, so the name stays blank while such an address is being typed.
        m_name->setText(url.host());
        updatePreview();
    }
    void chooseFiles(SourceKind kind, const QString& path, const QString& page) {
        m_kind = kind;
        m_sourcePath = path;
        m_page = page;
        if (m_address) m_address->clear();
        // An archive is named as such. Otherwise the wording depends on whether the player picked
        // a folder or one page in it, and for a page the label shows the full path of that page.
        const char* key = kind == SourceKind::Archive ? "addGameChosenArchive"
                          : page.isEmpty()            ? "addGameChosenFolder"
                                                      : "addGameChosenPage";
        m_sourceLabel->setText(
            AppLocale::t(QString::fromLatin1(key))
                .arg(QDir::toNativeSeparators(page.isEmpty() ? path : QDir(path).filePath(page))));
        m_sourceLabel->show();
        refit();
        m_network->setEnabled(true);
        showError(QString());
        // A folder's page names the game and may bring an icon; an archive's shows once unpacked.
        m_ownIcon.clear();
        if (!m_nameTyped) {
            QString title;
            if (kind == SourceKind::Folder) {
                // index.html is only a guess for the proposed title when no page was picked. The
                // page really used is settled in addFlow(), from the list of pages that were
                // copied.
                const QString start = page.isEmpty() ? QStringLiteral("index.html") : page;
                title = readTitle(QDir(path).filePath(start));
                m_ownIcon = findOwnIcon(path, start);
            }
            // Without a title the file or folder name serves, less its archive ending. ".tar.gz"
            // is listed as a whole, so "maze.tar.gz" becomes "maze" and not "maze.tar".
            QString base = QFileInfo(path).fileName();
            for (const char* suffix : {".tar.gz", ".tgz", ".zip", ".7z"})
                if (base.endsWith(QLatin1String(suffix), Qt::CaseInsensitive))
                    base.chop(int(qstrlen(suffix)));
            m_name->setText(title.isEmpty() ? base : title);
        }
        updatePreview();
    }
    // Looks for the picture that fits the choice in the icon box. A branch may end with a null
    // image, because a file is missing or unreadable, and the tile made from the name then takes
    // its place. That is why a change of name also has to call this.
    void updatePreview() {
        const qreal dpr = m_preview->devicePixelRatioF();
        const QString choice = iconChoice();
        const QString saveData = m_state ? m_state->services().saveDataDir : QString();
        QImage image;
        if (choice == QLatin1String("picture") && !m_picture.isEmpty()) {
            image = readPicture(m_picture);
        } else if ((choice == QLatin1String("own") || choice == QLatin1String("auto")) &&
                   !m_ownIcon.isEmpty()) {
            // A game being edited has its files in the launcher's folder. A new one has not been
            // copied yet, so its icon is read from the folder the player chose.
            const QString folder = m_editing ? filesFolder(saveData, m_editing->id) : m_sourcePath;
            image = readPicture(QDir(folder).filePath(m_ownIcon));
        } else if (choice == QLatin1String("screen") && m_editing) {
            // An address game shows its page's icon if one has been stored, and otherwise the
            // screenshot named after its id. A game with files goes straight to the screenshot.
            const QString own = pageIconPath(saveData, m_editing->id);
            image = readPicture(
                !m_editing->hasFiles() && QFileInfo::exists(own)
                    ? own
                    : QDir(picturesFolder(saveData)).filePath(m_editing->id + QStringLiteral("-screen.png")));
        }
        // Drawn at 112 pixels, twice the preview's side, so it is still sharp on a screen with a
        // ratio of 2.
        if (image.isNull()) image = initialTile(m_name->text(), kPreviewSide * 2);
        m_preview->setPixmap(previewOf(image, dpr));
    }
    // Static and given a QPointer, because the form may be destroyed while the chooser is open.
    // The form is used freely before the wait but tested after it. Without a chooser service the
    // button does nothing.
    static QCoro::Task<> pickFolder(QPointer<GameForm> form) {
        FileChooser* chooser = form->m_state->services().fileChooser;
        if (!chooser) co_return;
        const QString title = AppLocale::t(QStringLiteral("addGameChooseFolder"));
        const auto chosen = co_await chooser->pickFolder(form, title);
        if (form && chosen) form->takeSource(*chosen);
    }
    static QCoro::Task<> pickFile(QPointer<GameForm> form) {
        FileChooser* chooser = form->m_state->services().fileChooser;
        if (!chooser) co_return;
        const QString title = AppLocale::t(QStringLiteral("addGameChooseFile"));
        const QStringList filters{AppLocale::t(QStringLiteral("addGameFileFilter"))};
        const auto chosen = co_await chooser->pickOpenFile(form, title, filters);
        if (!form || !chosen) co_return;
        // A chosen path that is not an existing file is reported here, because takeSource() would
        // pass over it without a word.
        if (!QFileInfo(*chosen).isFile()) {
            form->showError(AppLocale::t(QStringLiteral("addGameNotFound")));
            co_return;
        }
        form->takeSource(*chosen);
    }
    static QCoro::Task<> pickPicture(QPointer<GameForm> form) {
        FileChooser* chooser = form->m_state->services().fileChooser;
        if (!chooser) co_return;
        const QString title = AppLocale::t(QStringLiteral("addGamePickPicture"));
        const QStringList filters{AppLocale::t(QStringLiteral("addGamePictureFilter"))};
        const auto chosen = co_await chooser->pickOpenFile(form, title, filters);
        if (!form || !chosen) co_return;
        // The picture is decoded at once, so an unreadable file is reported while the player is
        // still choosing. The earlier picture then stays in place.
        if (readPicture(*chosen).isNull()) {
            form->showError(
                AppLocale::t(QStringLiteral("addGameNotAPicture")).arg(QFileInfo(*chosen).fileName()));
            co_return;
        }
        form->m_picture = *chosen;
        // Clearing the kept name marks the picture as new, so chosenIcon() will copy it. Otherwise
        // the record would go on naming the old file.
        form->m_pictureKept.clear();
        // The entry is added the first time only, so choosing several pictures in turn does not
        // repeat it.
        if (form->m_icon->findData(QStringLiteral("picture")) < 0)
            form->m_icon->addItem(AppLocale::t(QStringLiteral("addGameIconPicture")),
                                  QStringLiteral("picture"));
        form->m_icon->setCurrentIndex(form->m_icon->findData(QStringLiteral("picture")));
        form->showError(QString());
        // Needed as well as the selection above: if "picture" was already selected, the index does
        // not change, no signal comes and the preview would keep the old image.
        form->updatePreview();
    }
};

// The icon the form chose, for a game whose files (if any) are in place.
QString chosenIcon(const GameForm& form, const AddedGame& game, const QString& saveData) {
    // Gives the value stored in the record: "tile", "screen", "picture:" with a file name or
    // "file:" with a path inside the game's folder. It is more than a lookup, since a newly chosen
    // picture is written to the pictures folder here. Call it when the game is about to be saved.
    const QString choice = form.iconChoice();
    if (choice == QLatin1String("tile")) return QStringLiteral("tile");
    if (choice == QLatin1String("picture") && !form.m_picture.isEmpty()) {
        if (!form.m_pictureKept.isEmpty()) return QStringLiteral("picture:") + form.m_pictureKept;
        const QString kept = keepPicture(form.m_picture, saveData, game.id);
        // A picture that could not be copied falls back on the tile, so the record never names a
        // file that was not written.
        return kept.isEmpty() ? QStringLiteral("tile") : QStringLiteral("picture:") + kept;
    }
    if (choice == QLatin1String("screen")) return QStringLiteral("screen");
    if (game.hasFiles()) {
        // With "auto" the icon is searched for among the copied files. For an archive this is the
        // first moment that is possible, as its content was not visible in the form.
        const QString own = choice == QLatin1String("own") && !form.m_ownIcon.isEmpty()
                                ? form.m_ownIcon
                                : findOwnIcon(filesFolder(saveData, game.id), game.page);
        if (!own.isEmpty()) return QStringLiteral("file:") + own;
    }
    return QStringLiteral("screen");
}

// Checks the form, fetches the files if there are any and adds the game to the list. Errors appear
// in the form and leave the dialog open for another try. A try after a failed copy begins again
// with a new record.
QCoro::Task<> addFlow(QPointer<AlertDialog> dialog, QPointer<GameForm> form, QPointer<HomePageState> state) {
    if (!form || !state || form->m_busy) co_return;
    form->showError(QString());
    const QString saveData = state->services().saveDataDir;
    AddedGame game;
    // The id comes first, because the folder for the files and the name of a kept picture are both
    // built from it.
    game.id = newGameId(state->addedGames);
    game.kind = form->m_kind;
    QString proposedName;
    if (game.kind == SourceKind::Address) {
        const QString address = form->m_address->text().trimmed();
        if (address.isEmpty()) {
            form->showError(AppLocale::t(QStringLiteral("addGameNoSource")));
            co_return;
        }
        if (!isGameAddress(address)) {
            form->showError(AppLocale::t(QStringLiteral("addGameBadAddress")));
            co_return;
        }
        game.source = QUrl(address).toString();
        proposedName = QUrl(address).host();
    } else {
        const bool archive = game.kind == SourceKind::Archive;
        if (!QFileInfo::exists(form->m_sourcePath)) {
            form->showError(AppLocale::t(QStringLiteral("addGameNotFound")));
            co_return;
        }
        game.source = QDir::toNativeSeparators(form->m_sourcePath);
        const QString target = filesFolder(saveData, game.id);
        // Three sides share this object: the worker counts in it, the bar's timer reads it, and
        // the form's m_work lets the closing dialog set its cancel flag.
        auto work = std::make_shared<FilesProgress>();
        form->m_work = work;
        form->setBusy(true, AppLocale::t(archive ? QStringLiteral("addGameUnpacking")
                                                 : QStringLiteral("addGameCopying")));
        const FilesResult result =
            co_await runFiles(archive, form->m_sourcePath, target, work, form->m_progress);
        if (!dialog || !form || !state) {
            // Closed meanwhile: the cancel reached the worker, or the files arrived too late.
            if (result.refusal == FilesRefusal::None) QDir(target).removeRecursively();
            co_return;
        }
        form->setBusy(false);
        // From here on closing the dialog no longer finds any work to cancel, which includes the
        // close at the end of this flow.
        form->m_work.reset();
        if (result.refusal != FilesRefusal::None) {
            form->showError(refusalText(result));
            co_return;
        }
        // The page the player picked wins, otherwise the first one found. value(0) gives an empty
        // string for an empty list, which the next test catches together with a picked page that
        // did not arrive in the copy.
        game.page = form->m_page.isEmpty() ? result.pages.value(0) : form->m_page;
        if (game.page.isEmpty() || !result.pages.contains(game.page)) {
            QDir(target).removeRecursively();
            form->showError(AppLocale::t(QStringLiteral("gameFilesNoPage")).arg(game.page));
            co_return;
        }
        // The title is read from the copy, so this works the same for a folder and an unpacked
        // archive. It matters only if the name field is empty when fill() runs.
        proposedName = readTitle(QDir(target).filePath(game.page));
        if (proposedName.isEmpty()) proposedName = QFileInfo(form->m_sourcePath).completeBaseName();
    }
    // A name the form proposed from the folder's page stands; an archive's comes from its page now.
    if (!form->m_nameTyped && game.kind == SourceKind::Archive) form->m_name->clear();
    form->fill(game, proposedName);
    // Reached when both the field and the proposal are empty. The game will not be listed, so its
    // copied files are removed too. The next try gets its own folder.
    if (game.name.isEmpty()) {
        form->showError(AppLocale::t(QStringLiteral("addGameNoName")));
        if (game.hasFiles()) QDir(filesFolder(saveData, game.id)).removeRecursively();
        co_return;
    }
    // Must follow the copy, as the icon may have to be found among the files in their new place.
    game.icon = chosenIcon(*form, game, saveData);
    // A false result means the game was not added to the list, and its files are removed because
    // no entry would refer to them.
    if (!state->addGame(game)) {
        if (game.hasFiles()) QDir(filesFolder(saveData, game.id)).removeRecursively();
        form->showError(AppLocale::t(QStringLiteral("addGameListNotSaved")).arg(QString()));
        co_return;
    }
    dialog->done(1);
    state->showSnackBar(AppLocale::t(QStringLiteral("addGameAdded")).arg(game.name), 3000);
}

AlertDialog* frame(const QString& objectName, const QString& title, Icon icon) {
    auto* dialog = new AlertDialog;
    dialog->setObjectName(objectName);
    setCornerRadius(dialog, 16);
    dialog->setMaximumCardWidth(520);
    dialog->setTitle(title, makeIcon(icon, QColor(0xFF667EEA)));
    // A click beside the card must not drop a half-filled form or a copy under way.
    dialog->setBarrierDismissible(false);
    return dialog;
}

} // namespace

void openAddGameDialog(HomePageState* state, const QString& droppedSource) {
    auto* dialog = frame(QStringLiteral("addGameDialog"), AppLocale::t(QStringLiteral("addGame")), Icon::Add);
    auto* form = new GameForm(state, nullptr);
    dialog->setContent(form);
    dialog->addAction(AppLocale::t(QStringLiteral("cancel")), 0)
        ->setObjectName(QStringLiteral("addGameCancel"));
    // This button only starts addFlow(). The flow closes the dialog itself with done(1) once the
    // game is listed, so an error can be shown in a form that is still open.
    auto* add = dialog->addButton(AppLocale::t(QStringLiteral("addGameAdd")), AlertDialog::Filled);
    add->setObjectName(QStringLiteral("addGameConfirm"));
    add->setAccessibleName(add->text());
    QPointer<AlertDialog> guard(dialog);
    QPointer<GameForm> formGuard(form);
    QPointer<HomePageState> self(state);
    QObject::connect(add, &QPushButton::clicked, dialog,
                     [guard, formGuard, self] { startTask(addFlow(guard, formGuard, self)); });
    // Closing the dialog cancels a copy or an unpack under way; the worker leaves nothing behind.
    QObject::connect(dialog, &AlertDialog::finished, form, [formGuard] {
        if (formGuard && formGuard->m_work) formGuard->m_work->cancel = true;
    });
    if (!droppedSource.isEmpty()) form->takeSource(droppedSource);
    dialog->open();
    // With nothing dropped the source is the first thing to enter. After a drop it is already
    // known, so the player starts at the name.
    if (form->m_address && droppedSource.isEmpty())
        form->m_address->setFocus();
    else
        form->m_name->setFocus();
}

void openEditGameDialog(HomePageState* state, const AddedGame& game) {
    auto* dialog =
        frame(QStringLiteral("editGameDialog"), AppLocale::t(QStringLiteral("editGameTitle")), Icon::Edit);
    auto* form = new GameForm(state, &game);
    dialog->setContent(form);
    dialog->addAction(AppLocale::t(QStringLiteral("cancel")), 0)
        ->setObjectName(QStringLiteral("editGameCancel"));
    auto* save = dialog->addButton(AppLocale::t(QStringLiteral("save")), AlertDialog::Filled);
    save->setObjectName(QStringLiteral("editGameSave"));
    save->setAccessibleName(save->text());
    QPointer<AlertDialog> guard(dialog);
    QPointer<GameForm> formGuard(form);
    QPointer<HomePageState> self(state);
    // The handler holds its own copy of the record, because it runs long after this function has
    // returned and its reference may be gone.
    QObject::connect(save, &QPushButton::clicked, dialog, [guard, formGuard, self, game] {
        if (!guard || !formGuard || !self) return;
        // Starts from the old record, so the id, kind, source and page stay as they were. fill()
        // and the icon choice replace just the parts the form shows.
        AddedGame edited = game;
        // The old name is passed as the proposal, so saving with an emptied name field keeps it.
        formGuard->fill(edited, game.name);
        if (edited.name.isEmpty()) {
            formGuard->showError(AppLocale::t(QStringLiteral("addGameNoName")));
            return;
        }
        edited.icon = chosenIcon(*formGuard, edited, self->services().saveDataDir);
        self->replaceAddedGame(edited);
        guard->done(1);
        self->showSnackBar(AppLocale::t(QStringLiteral("editGameSaved")).arg(edited.name), 3000);
    });
    dialog->open();
    form->m_name->setFocus();
}

namespace {

// Fetches the files of a listed game again, under the id it already has. The dialog hands over the
// id and not a pointer to the record, since the list may change while the chooser is open.
QCoro::Task<> findFilesFlow(QPointer<AlertDialog> dialog, QPointer<GameForm> form,
                            QPointer<HomePageState> state, QString gameId, bool archive) {
    if (!form || !state || form->m_busy) co_return;
    FileChooser* chooser = state->services().fileChooser;
    if (!chooser) co_return;
    const QString fileTitle = AppLocale::t(QStringLiteral("addGameChooseFile"));
    const QStringList filters{AppLocale::t(QStringLiteral("addGameArchiveFilter"))};
    const QString folderTitle = AppLocale::t(QStringLiteral("addGameChooseFolder"));
    std::optional<QString> chosen;
    if (archive)
        chosen = co_await chooser->pickOpenFile(form, fileTitle, filters);
    else
        chosen = co_await chooser->pickFolder(form, folderTitle);
    if (!chosen || !form || !state || !dialog) co_return;
    // Looked up only after the chooser has closed. The record is copied at once, because a pointer
    // into the state's list must not be used across the next wait.
    const AddedGame* found = state->findAddedGame(gameId);
    if (!found) co_return;
    AddedGame game = *found;
    form->showError(QString());
    const QString saveData = state->services().saveDataDir;
    const QString target = filesFolder(saveData, game.id);
    // What is left of an earlier copy lacks the page: it gives way to the files chosen now.
    QDir(target).removeRecursively();
    auto work = std::make_shared<FilesProgress>();
    form->m_work = work;
    form->setBusy(
        true, AppLocale::t(archive ? QStringLiteral("addGameUnpacking") : QStringLiteral("addGameCopying")));
    const FilesResult result = co_await runFiles(archive, *chosen, target, work, form->m_progress);
    if (!dialog || !form || !state) {
        // Finished files are removed only if the home page itself is gone. When just the dialog
        // was closed they stay in the folder of the game, which is still listed.
        if (result.refusal == FilesRefusal::None && !state) QDir(target).removeRecursively();
        co_return;
    }
    form->setBusy(false);
    form->m_work.reset();
    if (result.refusal != FilesRefusal::None) {
        form->showError(refusalText(result));
        co_return;
    }
    // The recorded start page is kept if the new files contain it. If the record says play.html
    // and the files offer only index.html, the game moves to index.html. Files without any page
    // are refused and removed.
    if (!result.pages.contains(game.page)) {
        if (result.pages.isEmpty()) {
            QDir(target).removeRecursively();
            form->showError(AppLocale::t(QStringLiteral("gameFilesNoPage")).arg(game.page));
            co_return;
        }
        game.page = result.pages.first();
    }
    // The player may answer with the other kind of source, so a game first added from a folder can
    // become an archive game here.
    game.kind = archive ? SourceKind::Archive : SourceKind::Folder;
    game.source = QDir::toNativeSeparators(*chosen);
    state->replaceAddedGame(game);
    dialog->done(1);
    state->showSnackBar(AppLocale::t(QStringLiteral("gameFilesFound")).arg(game.name), 3000);
    // Its progress is the launcher's copy under the same id: it opens as it was left.
    if (const Game* entry = findGameById(game.id)) state->openGame(*entry);
}

} // namespace

void openMissingFilesDialog(HomePageState* state, const AddedGame& game) {
    auto* dialog = frame(QStringLiteral("missingFilesDialog"),
                         AppLocale::t(QStringLiteral("gameFilesMissing")), Icon::Warning);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    auto* message =
        textLabel(AppLocale::t(QStringLiteral("gameFilesMissingAsk")).arg(game.name, game.source), 14, kInk);
    message->setObjectName(QStringLiteral("missingFilesMessage"));
    message->setWordWrap(true);
    column->addWidget(message);
    // The form's progress and error lines, without its fields.
    auto* form = new GameForm(state, &game);
    for (QWidget* field :
         std::initializer_list<QWidget*>{form->m_name, form->m_category, form->m_icon, form->m_preview,
                                         form->m_pictureButton, form->m_network})
        field->hide();
    // Captions are recognised by their buddy, which fieldLabel() sets. The progress and error
    // labels have none, so they are left alone and appear when needed.
    for (QLabel* label : form->findChildren<QLabel*>())
        if (label->buddy()) label->hide();
    column->addWidget(form);
    dialog->setContent(content);
    auto* folder = dialog->addButton(AppLocale::t(QStringLiteral("addGameFolder")), AlertDialog::Text,
                                     makeIcon(Icon::Folder, QColor(0xFF667EEA)));
    folder->setObjectName(QStringLiteral("missingFilesFolder"));
    folder->setAccessibleName(folder->text());
    auto* archive = dialog->addButton(AppLocale::t(QStringLiteral("addGameArchive")), AlertDialog::Text,
                                      makeIcon(Icon::Document, QColor(0xFF667EEA)));
    archive->setObjectName(QStringLiteral("missingFilesArchive"));
    archive->setAccessibleName(archive->text());
    dialog->addAction(AppLocale::t(QStringLiteral("cancel")), 0)
        ->setObjectName(QStringLiteral("missingFilesCancel"));
    QPointer<AlertDialog> guard(dialog);
    QPointer<GameForm> formGuard(form);
    QPointer<HomePageState> self(state);
    const QString id = game.id;
    // Both buttons run the same flow. The last argument alone decides whether a folder or an
    // archive is asked for.
    QObject::connect(folder, &QPushButton::clicked, dialog, [guard, formGuard, self, id] {
        startTask(findFilesFlow(guard, formGuard, self, id, false));
    });
    QObject::connect(archive, &QPushButton::clicked, dialog, [guard, formGuard, self, id] {
        startTask(findFilesFlow(guard, formGuard, self, id, true));
    });
    // Closing the dialog during a copy sets the flag shared with the worker. When no work is under
    // way m_work is null and nothing happens.
    QObject::connect(dialog, &AlertDialog::finished, form, [formGuard] {
        if (formGuard && formGuard->m_work) formGuard->m_work->cancel = true;
    });
    dialog->open();
    folder->setFocus();
}

namespace {

// Takes drops on the window: a folder, an archive, a page file or a web link.
class DropTarget : public QObject {
public:
    // The window is the parent, so the filter lives as long as the window it watches. The home
    // page is held as a QPointer, because it may go first.
    DropTarget(QWidget* window, HomePageState* state) : QObject(window), m_state(state) {}

    // Gives the path or address a drop stands for, or an empty string if there is nothing usable.
    // Of several dropped links only the first counts. A local file is returned as a path, a web
    // link must pass isGameAddress(), and plain text is tried last.
    static QString sourceOf(const QMimeData* mime) {
        if (!mime) return QString();
        if (mime->hasUrls() && !mime->urls().isEmpty()) {
            const QUrl url = mime->urls().first();
            if (url.isLocalFile()) return url.toLocalFile();
            if (isGameAddress(url.toString())) return url.toString();
        }
        if (mime->hasText() && isGameAddress(mime->text().trimmed())) return mime->text().trimmed();
        return QString();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            // Qt's drag enter and drag move events both derive from QDropEvent, so one cast serves
            // for the two.
            auto* drag = static_cast<QDropEvent*>(event);
            // Drags are turned down while a game is being played or when they hold no usable
            // source. They then go on to the default handling without being accepted.
            if (m_state && !m_state->isPlaying && !sourceOf(drag->mimeData()).isEmpty()) {
                drag->acceptProposedAction();
                return true;
            }
        } else if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            const QString source = sourceOf(drop->mimeData());
            if (m_state && !m_state->isPlaying && !source.isEmpty()) {
                drop->acceptProposedAction();
                // Not from inside the drop: the dialog opens once the window system let go.
                QPointer<HomePageState> state(m_state);
                // The source is captured as a string of its own, because the mime data belongs to
                // the drop event and is not to be used after it.
                QTimer::singleShot(0, m_state, [state, source] {
                    if (state) state->showAddGameDialog(source);
                });
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<HomePageState> m_state;
};

} // namespace

void installDropTarget(QWidget* window, HomePageState* state) {
    // Without this Qt delivers no drag or drop events to the window, and the filter would have
    // nothing to handle.
    window->setAcceptDrops(true);
    window->installEventFilter(new DropTarget(window, state));
}

} // namespace owngames
