/*
 * Shows a modal overlay with a panel of categories, of which the user picks one or, in the other
 * mode, several. Clicks and check boxes change only the dialog's own mode, category and selection;
 * refresh() then redraws every row from these, so the rows hold no choice of their own. The caller
 * reads the pending values once the dialog is accepted. On showing, the dialog covers its parent's
 * window and takes a picture of it, which is painted darkened behind the panel.
 */
#include "catalog/category_dialog.h"

#include "common/icons.h"
#include "shell/app_locale.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyleOption>
#include <QVBoxLayout>

namespace {
constexpr QRgb kAccent = 0xFF667EEA;
constexpr int kBarrierAlpha = 138; // 54 % black
constexpr int kMaxPanelHeight = 400;
constexpr int kEdgeMargin = 16;
constexpr int kIconSize = 22;
} // namespace

// An empty id is valid and gets the object name ending in "all". Its row is the one marked in
// single mode after a reset, which empties the category.
CategoryRow::CategoryRow(const QString& id, const QString& label, QWidget* parent)
    : QAbstractButton(parent), m_id(id) {
    setObjectName(QStringLiteral("categoryRow_") + (id.isEmpty() ? QStringLiteral("all") : id));
    setText(label);
    setAccessibleName(label);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(48);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 4, 16, 4);
    layout->setSpacing(14);
    auto* icon = new QLabel(this);
    icon->setPixmap(iconPixmap(Icon::Category, kIconSize, QColor::fromRgba(kAccent),
                                         devicePixelRatioF()));
    auto* text = new QLabel(label, this);
    text->setStyleSheet(QStringLiteral("font-size: 15px; color: #333;"));
    // Both kinds of mark are created here and stay for the life of the row; showMark() makes one
    // of them visible.
    m_circle = new QLabel(this);
    m_circle->setObjectName(QStringLiteral("categoryMark"));
    m_check = new QCheckBox(this);
    m_check->setObjectName(QStringLiteral("categoryCheck"));
    m_check->setAccessibleName(label);
    // The check box is left out on purpose: it handles its own clicks and reports them through
    // toggled, while a press on the icon, text or circle clicks the row.
    for (QWidget* w :
         {static_cast<QWidget*>(icon), static_cast<QWidget*>(text), static_cast<QWidget*>(m_circle)})
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(icon);
    layout->addWidget(text, 1);
    layout->addWidget(m_circle);
    layout->addWidget(m_check);
}

void CategoryRow::showMark(bool multiSelect, bool marked) {
    m_circle->setVisible(!multiSelect);
    m_check->setVisible(multiSelect);
    if (multiSelect) {
        // Without the blocker setChecked() would emit toggled, and the dialog would change its
        // selection and call refresh() again from inside the running refresh().
        const QSignalBlocker block(m_check);
        m_check->setChecked(marked);
    } else {
        m_circle->setPixmap(iconPixmap(
            marked ? Icon::CheckedCircle : Icon::EmptyCircle, kIconSize,
            marked ? QColor::fromRgba(kAccent) : QColor::fromRgba(0xFF9E9E9E), devicePixelRatioF()));
        m_circle->setAccessibleName(marked ? QStringLiteral("selected") : QString());
    }
}

// Paints only a tint for pressed (alpha 31 of 255, about 12 %) or for hover and focus (15 of 255,
// about 6 %). The child widgets supply everything else.
void CategoryRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (isDown())
        p.fillRect(rect(), QColor::fromRgba(0x1F667EEA));
    else if (underMouse() || hasFocus())
        p.fillRect(rect(), QColor::fromRgba(0x0F667EEA));
}

// Handling Return and Enter here selects the focused row and keeps the key from travelling up to
// the QDialog, which has its own use for it.
void CategoryRow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

// Copies the current choice into the members, so nothing the user does here reaches the caller's
// values.
CategoryDialog::CategoryDialog(const QList<Entry>& entries, bool multiSelect, const QString& category,
                               const TextSet& selection, const QString& confirmText, QWidget* parent)
    : QDialog(parent), m_multi(multiSelect), m_category(category), m_selection(selection) {
    setObjectName(QStringLiteral("categoryDialog"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::WindowModal);
    setAccessibleName(AppLocale::t(QStringLiteral("categoryDialogTitle")));

    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("categoryDialogPanel"));
    m_panel->setStyleSheet(
        QStringLiteral("QFrame#categoryDialogPanel { background: white; border-radius: 16px; }"));
    auto* column = new QVBoxLayout(m_panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QFrame(m_panel);
    header->setObjectName(QStringLiteral("categoryDialogHeader"));
    header->setStyleSheet(QStringLiteral("QFrame#categoryDialogHeader { background: #667EEA; "
                                         "border-top-left-radius: 16px; border-top-right-radius: 16px; }"));
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(16, 12, 12, 12);
    headerRow->setSpacing(10);
    auto* headerIcon = new QLabel(header);
    headerIcon->setPixmap(
        iconPixmap(Icon::Category, 24, Qt::white, devicePixelRatioF()));
    auto* title = new QLabel(AppLocale::t(QStringLiteral("categoryDialogTitle")), header);
    title->setObjectName(QStringLiteral("categoryDialogTitle"));
    title->setStyleSheet(QStringLiteral("color: white; font-size: 18px; font-weight: bold;"));
    m_modeButton = new QPushButton(header);
    m_modeButton->setObjectName(QStringLiteral("categoryModeButton"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // one of them. It is switched off here and for the three buttons at the bottom.
    m_modeButton->setAutoDefault(false);
    m_modeButton->setCursor(Qt::PointingHandCursor);
    // Tall enough for its rounded ends with a Latin label too, which is lower than a Chinese one.
    m_modeButton->setMinimumHeight(28);
    m_modeButton->setStyleSheet(
        QStringLiteral("QPushButton { color: white; background: rgba(255,255,255,0.2); border: none; "
                       "border-radius: 14px; padding: 5px 14px; font-size: 14px; }"
                       "QPushButton:hover, QPushButton:focus { background: rgba(255,255,255,0.32); }"));
    headerRow->addWidget(headerIcon);
    headerRow->addWidget(title, 1);
    headerRow->addWidget(m_modeButton);
    column->addWidget(header);

    auto* scroll = new QScrollArea(m_panel);
    scroll->setObjectName(QStringLiteral("categoryList"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* listWidget = new QWidget(scroll);
    listWidget->setObjectName(QStringLiteral("categoryListContent"));
    listWidget->setStyleSheet(QStringLiteral("QWidget#categoryListContent { background: white; }"));
    auto* list = new QVBoxLayout(listWidget);
    list->setContentsMargins(0, 4, 0, 4);
    list->setSpacing(0);
    for (const Entry& entry : entries) {
        auto* row = new CategoryRow(entry.id, entry.label, listWidget);
        // A row reports in two ways: a click on the row flips or sets the choice, while the check
        // box passes on the state it already has. The captured row is a descendant of the dialog
        // and lives as long as it does.
        connect(row, &QAbstractButton::clicked, this, [this, row] { onRowClicked(row); });
        connect(row->checkBox(), &QCheckBox::toggled, this, [this, row](bool on) { onRowChecked(row, on); });
        list->addWidget(row);
        m_rows.append(row);
    }
    list->addStretch(1);
    scroll->setWidget(listWidget);
    column->addWidget(scroll, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 10, 16, 14);
    buttons->setSpacing(10);
    const QString plain = QStringLiteral(
        "QPushButton { color: #667EEA; background: transparent; border: 1px solid #C5CDF5; border-radius: "
        "8px; "
        "padding: 9px 0; font-size: 14px; } QPushButton:hover, QPushButton:focus { background: #EEF1FD; }");
    // The equal stretch gives the three buttons the same width, whatever their labels.
    auto addButton = [&](const QString& name, const QString& text, const QString& style) {
        auto* button = new QPushButton(text, m_panel);
        button->setObjectName(name);
        button->setAutoDefault(false);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(style);
        buttons->addWidget(button, 1);
        return button;
    };
    auto* reset = addButton(QStringLiteral("categoryResetButton"),
                            AppLocale::t(QStringLiteral("categoryReset")), plain);
    auto* cancel =
        addButton(QStringLiteral("categoryCancelButton"), AppLocale::t(QStringLiteral("cancel")), plain);
    auto* confirm = addButton(
        QStringLiteral("categoryConfirmButton"), confirmText,
        QStringLiteral("QPushButton { color: white; background: #667EEA; border: none; border-radius: 8px; "
                       "padding: 10px 0; font-size: 14px; } QPushButton:hover, QPushButton:focus "
                       "{ background: #5A6FD6; }"));
    column->addLayout(buttons);

    connect(m_modeButton, &QPushButton::clicked, this, [this] {
        m_multi = !m_multi;
        // Leaving multi-select drops the selection, so switching there and back starts from
        // nothing. The single category is kept through both switches.
        if (!m_multi) m_selection.clear();
        refresh();
    });
    // Clears both kinds of choice but keeps the mode and leaves the dialog open; the caller sees
    // the reset only after confirmation.
    connect(reset, &QPushButton::clicked, this, [this] {
        m_category.clear();
        m_selection.clear();
        refresh();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(confirm, &QPushButton::clicked, this, &QDialog::accept);
    // The mode button and the marks were created without content; this first call fills them from
    // the initial values.
    refresh();
}

void CategoryDialog::refresh() {
    // The button names the mode a press switches to.
    m_modeButton->setText(
        AppLocale::t(m_multi ? QStringLiteral("categorySingleMode") : QStringLiteral("categoryMultiMode")));
    m_modeButton->setAccessibleName(m_modeButton->text());
    // In multi mode a row is marked if its id is in the selection; in single mode only if it
    // equals the category. Each row is set again every time, so a mark cannot lag behind the
    // members.
    for (CategoryRow* row : m_rows)
        row->showMark(m_multi,
                      m_multi ? m_selection.contains(row->categoryId()) : row->categoryId() == m_category);
}

// In single mode a click replaces the category, and clicking the marked row changes nothing. In
// multi mode it toggles: if remove() finds no such id, the id is inserted.
void CategoryDialog::onRowClicked(CategoryRow* row) {
    const QString& id = row->categoryId();
    if (!m_multi)
        m_category = id;
    else if (!m_selection.remove(id))
        m_selection.insert(id);
    refresh();
}

// The check box has already changed, so its state is stored as given; toggling here could reverse
// it. Only user changes arrive, because showMark() blocks the signal for its own.
void CategoryDialog::onRowChecked(CategoryRow* row, bool checked) {
    if (checked)
        m_selection.insert(row->categoryId());
    else
        m_selection.remove(row->categoryId());
    refresh();
}

// Centres the panel with at least 16 pixels around it when there is room, no narrower than 200 and
// no taller than 400. A dialog of 480 x 560 gives a panel of 448 x 400 at (16, 80).
void CategoryDialog::placePanel() {
    const int width = qMax(200, this->width() - 2 * kEdgeMargin);
    const int height = qMin(kMaxPanelHeight, this->height() - 2 * kEdgeMargin);
    m_panel->setGeometry((this->width() - width) / 2, (this->height() - height) / 2, width, height);
}

void CategoryDialog::showEvent(QShowEvent* event) {
    // The barrier covers the window it belongs to.
    if (QWidget* window = parentWidget() ? parentWidget()->window() : nullptr) {
        // The parent's origin is mapped to the screen because this dialog is a top-level window
        // with screen coordinates.
        setGeometry(QRect(window->mapToGlobal(QPoint(0, 0)), window->size()));
        // The dimmed window is painted from a picture of it: a translucent top-level window needs a
        // compositor, which not every desktop runs.
        m_backdrop = window->grab();
    } else if (width() < 300)
        resize(480, 560);
    QDialog::showEvent(event);
    // The keyboard starts at the mode button, from where Tab can move on.
    if (!m_rows.isEmpty()) m_modeButton->setFocus();
}

// The panel is in no layout of the dialog, so it has to be placed again at each change of size.
void CategoryDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    placePanel();
}

// The picture goes first and the dark layer over it. The panel is a child widget and is painted
// afterwards, so it stays bright. Without a picture only the dark layer is drawn.
void CategoryDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!m_backdrop.isNull()) p.drawPixmap(rect(), m_backdrop);
    p.fillRect(rect(), QColor(0, 0, 0, kBarrierAlpha));
}

// A press outside the panel cancels like the cancel button. The event position and the panel
// geometry are both in the dialog's coordinates, so they can be compared directly.
void CategoryDialog::mousePressEvent(QMouseEvent* event) {
    if (!m_panel->geometry().contains(event->position().toPoint())) {
        reject();
        return;
    }
    QDialog::mousePressEvent(event);
}
