/*
 * Builds a modal overlay as a child widget stretched over the root window, and carries its answer
 * back to callback or coroutine users. Callers fill the card first, then call open() or run();
 * fitToRoot() places the card, and a button, Escape or a scrim click ends in done(), which hides
 * the dialog, calls finish() and schedules deletion. finish() is the single point where the result
 * is stored, the waiter released and the signal emitted. A list shared by all dialogs holds the
 * stacking order, bottom first.
 */
#include "common/alert_dialog.h"

#include <QApplication>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <QTimer>

namespace {

// Holds raw, non-owning pointers, so both finish() and the destructor take the dialog out; a stale
// entry would be dereferenced by the next open().
QList<AlertDialog*>& registry() {
    static QList<AlertDialog*> dialogs;
    return dialogs;
}

// The alertStyle selectors must match the strings from styleName(), and setCornerRadius() finds
// the card's radius by the literal text "border-radius: 28px", so edit these together.
const char* kCardStyle = R"(
QFrame#alertCard { background: #FFFBFF; border-radius: 28px; }
QLabel#alertTitle { color: #1B1B21; font-size: 22px; }
QLabel#alertMessage { color: #46464F; font-size: 14px; }
QPushButton[alertStyle="text"] { color: #4355B9; background: transparent; border: none; border-radius: 20px;
    padding: 10px 14px; font-size: 14px; font-weight: 600; min-height: 20px; }
QPushButton[alertStyle="text"]:hover { background: rgba(67, 85, 185, 0.08); }
QPushButton[alertStyle="text"]:pressed { background: rgba(67, 85, 185, 0.14); }
QPushButton[alertStyle="filled"] { color: white; background: #4355B9; border: none; border-radius: 20px;
    padding: 10px 24px; font-size: 14px; font-weight: 600; min-height: 20px; }
QPushButton[alertStyle="filled"]:hover { background: #5466C9; }
QPushButton[alertStyle="danger"] { color: white; background: #F44336; border: none; border-radius: 20px;
    padding: 10px 24px; font-size: 14px; font-weight: 600; min-height: 20px; }
QPushButton[alertStyle="danger"]:hover { background: #E53935; }
QPushButton:focus { outline: none; }
)";

const char* styleName(AlertDialog::ButtonStyle style) {
    switch (style) {
    case AlertDialog::Filled:
        return "filled";
    case AlertDialog::Danger:
        return "danger";
    case AlertDialog::Text:
        break;
    }
    return "text";
}

// A QPointer turns null by itself when the window is destroyed, so a dialog made afterwards gets
// no root instead of a dangling one.
QPointer<QWidget>& defaultRoot() {
    static QPointer<QWidget> root;
    return root;
}

} // namespace

void AlertDialog::setDefaultRoot(QWidget* root) {
    defaultRoot() = root;
}

QWidget* AlertDialog::defaultRootWidget() {
    return defaultRoot();
}

AlertDialog::AlertDialog(QWidget* root)
    : QWidget(root ? root : defaultRoot().data()), m_root(parentWidget()) {
    setObjectName(QStringLiteral("alertDialog"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::StrongFocus);
    // An explicitly hidden child stays hidden when its parent is shown, so a dialog built before
    // its window appears waits for open().
    hide();

    m_card = new QFrame(this);
    m_card->setObjectName(QStringLiteral("alertCard"));
    m_card->setStyleSheet(QString::fromUtf8(kCardStyle));
    m_card->setMaximumWidth(560);
    m_card->setMinimumWidth(280);
    auto* shadow = new QGraphicsDropShadowEffect(m_card);
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 6);
    shadow->setColor(QColor(0, 0, 0, 70));
    m_card->setGraphicsEffect(shadow);

    m_cardLayout = new QVBoxLayout(m_card);
    m_cardLayout->setContentsMargins(24, 24, 24, 18);
    m_cardLayout->setSpacing(16);

    m_titleRow = new QWidget(m_card);
    auto* titleLayout = new QHBoxLayout(m_titleRow);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->setSpacing(10);
    m_titleIcon = new QLabel(m_titleRow);
    m_titleIcon->hide();
    m_titleText = new QLabel(m_titleRow);
    m_titleText->setObjectName(QStringLiteral("alertTitle"));
    m_titleText->setWordWrap(true);
    titleLayout->addWidget(m_titleIcon);
    titleLayout->addWidget(m_titleText, 1);
    m_titleRow->hide();
    m_cardLayout->addWidget(m_titleRow);

    m_actions = new QWidget(m_card);
    m_actionsLayout = new QHBoxLayout(m_actions);
    m_actionsLayout->setContentsMargins(0, 4, 0, 0);
    m_actionsLayout->setSpacing(8);
    // The leading stretch takes the spare width and pushes the buttons to the right edge.
    m_actionsLayout->addStretch(1);
    m_actions->hide();
    m_cardLayout->addWidget(m_actions);

    // The root's resize is not delivered to its children, so eventFilter() watches for it to keep
    // the scrim and card fitted.
    if (m_root) m_root->installEventFilter(this);
}

// After done(), m_finished is already set when the deferred delete runs; finish() is called here
// only for a dialog destroyed without closing, such as along with its parent.
AlertDialog::~AlertDialog() {
    registry().removeAll(this);
    // Whoever waits for the answer is never left hanging, even when the window goes first.
    if (!m_finished) finish(Dismissed);
}

// The flag is set before anything else, so a slot on finished() that calls done() again returns at
// once. Callers check m_finished first, which keeps the result and the signal to one per dialog.
void AlertDialog::finish(int result) {
    m_finished = true;
    m_result = result;
    registry().removeAll(this);
    if (auto waiter = std::exchange(m_waiter, nullptr)) {
        waiter->done = true;
        waiter->result = result;
        // Resuming through the event loop keeps the waiting coroutine from running inside done()
        // or the destructor. The lambda shares ownership of the waiter, so it outlives the dialog.
        // A null handle means run() has not suspended yet and will see the done flag instead.
        if (waiter->handle) QTimer::singleShot(0, qApp, [waiter] { waiter->handle.resume(); });
    }
    Q_EMIT finished(result);
}

void AlertDialog::setTitle(const QString& text, const QIcon& icon, const QColor& iconColor) {
    m_titleText->setText(text);
    if (!icon.isNull()) {
        QPixmap pixmap = icon.pixmap(28, 28);
        if (iconColor.isValid()) {
            QPainter painter(&pixmap);
            // SourceIn keeps the icon's alpha and replaces its colour, so the fill tints the shape
            // and not the whole square.
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(pixmap.rect(), iconColor);
        }
        m_titleIcon->setPixmap(pixmap);
        m_titleIcon->show();
    }
    m_titleRow->show();
}

void AlertDialog::setMessage(const QString& text) {
    auto* label = new QLabel(text);
    label->setObjectName(QStringLiteral("alertMessage"));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    setContent(label);
}

void AlertDialog::setContent(QWidget* content) {
    if (m_content) {
        m_cardLayout->removeWidget(m_content);
        m_content->deleteLater();
    }
    m_content = content;
    m_content->setParent(m_card);
    // Index 1 lies between the title row at 0 and the actions row. Both stay in the layout even
    // while hidden, so the position holds without a title. The stretch gives spare height to the
    // content.
    m_cardLayout->insertWidget(1, m_content, 1);
}

QPushButton* AlertDialog::addButton(const QString& text, ButtonStyle style, const QIcon& icon) {
    auto* button = new QPushButton(icon, text, m_actions);
    // The style sheet picks the look through this property, which it reads when the button is
    // polished; changing it later needs a re-polish to show.
    button->setProperty("alertStyle", QString::fromLatin1(styleName(style)));
    button->setAccessibleName(text);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoDefault(false);
    m_actionsLayout->addWidget(button);
    m_actions->show();
    return button;
}

QPushButton* AlertDialog::addAction(const QString& text, int result, ButtonStyle style) {
    QPushButton* button = addButton(text, style);
    connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    return button;
}

void AlertDialog::setMaximumCardWidth(int width) {
    m_card->setMaximumWidth(width);
}

void AlertDialog::setScreenInsets(int inset, bool fillWidth) {
    m_inset = inset;
    m_fillWidth = fillWidth;
    if (isVisible()) fitToRoot();
}

void AlertDialog::setMaximumCardHeight(int height) {
    m_maxCardHeight = height;
    if (isVisible()) fitToRoot();
}

// Does nothing for a finished or visible dialog. Keyboard focus goes to the topmost dialog, which
// is not this one if another stays on top.
void AlertDialog::open() {
    if (m_finished || isVisible()) return;
    if (!m_root) {
        done(Dismissed);
        return;
    }
    // A new dialog goes on top, below the dialogs that stay on top.
    QList<AlertDialog*>& dialogs = registry();
    qsizetype at = dialogs.size();
    if (!m_staysOnTop) {
        // With [A, B, S] open and S staying on top, the index drops from 3 to 2 and the list
        // becomes [A, B, new, S].
        while (at > 0 && dialogs.at(at - 1)->m_staysOnTop)
            --at;
    }
    dialogs.insert(at, this);
    fitToRoot();
    show();
    // Raising from bottom to top makes the widget stacking match the list.
    for (AlertDialog* dialog : std::as_const(dialogs))
        dialog->raise();
    AlertDialog* top = dialogs.last();
    if (QWidget* first = top->m_actions->findChild<QPushButton*>())
        first->setFocus(Qt::OtherFocusReason);
    else
        top->setFocus(Qt::OtherFocusReason);
}

QCoro::Task<int> AlertDialog::run() {
    if (m_finished) co_return m_result;
    auto waiter = std::make_shared<Waiter>();
    // Set before open(), which may finish at once when there is no root; the awaiter is then ready
    // and the coroutine does not suspend.
    m_waiter = waiter;
    open();
    struct Awaiter {
        std::shared_ptr<Waiter> waiter;
        bool await_ready() const noexcept { return waiter->done; }
        void await_suspend(std::coroutine_handle<> handle) noexcept { waiter->handle = handle; }
        int await_resume() const noexcept { return waiter->result; }
    };
    // A named awaiter: g++ 12 destroys a temporary inside a co_await expression twice.
    Awaiter awaiter{waiter};
    // The dialog may be gone after this point, so only the awaiter in the coroutine's own frame is
    // used, no members.
    const int result = co_await awaiter;
    co_return result;
}

void AlertDialog::done(int result) {
    if (m_finished) return;
    hide();
    finish(result);
    deleteLater();
}

QList<AlertDialog*> AlertDialog::openDialogs() {
    return registry();
}

// For an 800 by 600 root and an inset of 40, 720 by 520 is available: the default card gets at
// most 560 by 520. On a 300 wide root the 280 minimum wins over the 220 available, leaving 10 on
// each side.
void AlertDialog::fitToRoot() {
    if (!m_root) return;
    setGeometry(m_root->rect());
    const int margin = m_inset;
    const QSize available = size() - QSize(2 * margin, 2 * margin);
    m_card->setMaximumHeight(qMin(m_maxCardHeight, qMax(120, available.height())));
    const int least = m_card->minimumWidth();
    const int widest = qMin(m_card->maximumWidth(), qMax(least, available.width()));
    const int width = m_fillWidth ? widest : qBound(least, qMax(m_card->sizeHint().width(), 280), widest);
    // Wrapped text makes the height depend on the width chosen above; a layout without such
    // content reports no height for width, and the size hint is used.
    const int height =
        qMin(m_card->heightForWidth(width) > 0 ? m_card->heightForWidth(width) : m_card->sizeHint().height(),
             m_card->maximumHeight());
    m_card->setGeometry((this->width() - width) / 2, (this->height() - height) / 2, width, height);
}

bool AlertDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_root && event->type() == QEvent::Resize && isVisible()) fitToRoot();
    return QWidget::eventFilter(watched, event);
}

void AlertDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 138));
}

void AlertDialog::mousePressEvent(QMouseEvent* event) {
    // Clicks on the scrim never reach the window beneath.
    event->accept();
    // Presses the card's widgets do not handle propagate up to here, so the position must be
    // tested against the card.
    if (m_barrierDismissible && !m_card->geometry().contains(event->position().toPoint())) done(Dismissed);
}

void AlertDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Accepted even when Escape is switched off, so the key does not travel on to the root
        // window.
        event->accept();
        if (m_escapeDismissible) done(Dismissed);
        return;
    }
    QWidget::keyPressEvent(event);
}
