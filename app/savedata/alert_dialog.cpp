/*
 * Builds a frameless card dialog and the dimming layers that stand in for modality. The
 * constructor lays out an empty title, content area and action row, which the setters fill before
 * the dialog is shown. openDismissible puts a barrier over the windows beneath and shows the
 * dialog; run does the same and awaits the `finished` signal. A click on a barrier rejects the
 * dialog, so it ends through that same signal, which also removes the barriers. ask combines these
 * parts into a yes/no answer.
 */
#include "savedata/alert_dialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

namespace {

constexpr int kCornerRadius = 16;

// Covers one window while an AlertDialog is open: dims it and turns a click into "cancel".
class DismissBarrier : public QWidget {
public:
    // The barrier is a child of the window it covers, so it is destroyed with that window. raise()
    // puts it above the widgets already there, which then get no clicks.
    DismissBarrier(QWidget* window, QDialog* dialog) : QWidget(window), m_dialog(dialog) {
        setObjectName(QStringLiteral("dialogBarrier"));
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(window->rect());
        window->installEventFilter(this);
        raise();
        show();
    }

protected:
    // Keeps the barrier as large as the window. Returning false leaves the event to the window,
    // which still has to lay itself out.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
        return false;
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0, 0, 0, 0x8A));
    }
    void mousePressEvent(QMouseEvent*) override {
        // The barrier is deleted with a delay, so it can outlive the dialog for a moment; the
        // QPointer is null by then.
        if (m_dialog) m_dialog->reject();
    }

private:
    QPointer<QDialog> m_dialog;
};

QString colorName(const QColor& color) {
    return color.name(QColor::HexArgb);
}

} // namespace

AlertDialog::AlertDialog(QWidget* parent, const QString& objectName)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(objectName);
    // The window is a rectangle; without this the area outside the rounded corners of paintEvent
    // would not show what lies beneath.
    setAttribute(Qt::WA_TranslucentBackground);
    // Qt modality would block input to the windows beneath, and with it the click the barrier
    // waits for.
    setModal(false);
    setMinimumWidth(300);
    setMaximumWidth(560);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 12);
    column->setSpacing(0);

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(10);
    m_titleIcon = new QLabel(this);
    m_titleIcon->hide();
    m_title = new QLabel(this);
    m_title->setObjectName(objectName + QStringLiteral("Title"));
    QFont titleFont = m_title->font();
    titleFont.setPixelSize(20);
    titleFont.setWeight(QFont::Medium);
    m_title->setFont(titleFont);
    m_title->setStyleSheet(QStringLiteral("color: #DE000000;"));
    titleRow->addWidget(m_titleIcon);
    titleRow->addWidget(m_title, 1);
    column->addLayout(titleRow);
    column->addSpacing(16);

    m_content = new QVBoxLayout;
    m_content->setSpacing(0);
    column->addLayout(m_content);
    column->addSpacing(20);

    m_actions = new QHBoxLayout;
    m_actions->setSpacing(8);
    // The stretch comes before the buttons and takes the free width, which pushes them to the
    // right in the order they are added.
    m_actions->addStretch(1);
    column->addLayout(m_actions);
}

void AlertDialog::setTitle(const QString& text, const QIcon& icon) {
    m_title->setText(text);
    setWindowTitle(text);
    setAccessibleName(text);
    if (!icon.isNull()) {
        m_titleIcon->setPixmap(icon.pixmap(24, 24));
        m_titleIcon->show();
    }
}

// Adds a new label on each call, so a second call puts another text below the first.
QLabel* AlertDialog::setText(const QString& text) {
    auto* label = new QLabel(text, this);
    label->setObjectName(objectName() + QStringLiteral("Text"));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont font = label->font();
    font.setPixelSize(16);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: #8A000000;"));
    m_content->addWidget(label);
    return label;
}

QPushButton* AlertDialog::addButton(const QString& text, const QString& objectName, ButtonStyle style,
                                    const QColor& color, const QIcon& icon) {
    auto* button = new QPushButton(icon, text, this);
    button->setObjectName(objectName);
    button->setAccessibleName(text);
    button->setCursor(Qt::PointingHandCursor);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
    // one of them.
    button->setAutoDefault(false);
    button->setIconSize(QSize(18, 18));
    QFont font = button->font();
    font.setPixelSize(14);
    font.setWeight(QFont::Medium);
    button->setFont(font);
    if (style == ButtonStyle::Filled) {
        button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; "
                                             "border-radius: 18px; padding: 8px 18px; }"
                                             "QPushButton:hover { background: %2; }")
                                  .arg(colorName(color), colorName(color.darker(110))));
    } else {
        // Text and Danger buttons share this branch: no fill, and a hover tint of the text colour
        // at 8 percent opacity.
        QColor hover = color;
        hover.setAlphaF(0.08f);
        button->setStyleSheet(
            QStringLiteral("QPushButton { background: transparent; color: %1; border: none; "
                           "border-radius: 18px; padding: 8px 12px; }"
                           "QPushButton:hover { background: %2; }")
                .arg(colorName(color), colorName(hover)));
    }
    m_actions->addWidget(button);
    return button;
}

void AlertDialog::openDismissible(bool deleteWhenFinished) {
    // Deleted from the event loop: whoever waits for `finished` is resumed from there too.
    if (deleteWhenFinished)
        connect(this, &QDialog::finished, this, &QObject::deleteLater, Qt::QueuedConnection);
    // One barrier over every window beneath: the parent's window and the windows it sits on.
    for (QWidget* window = parentWidget() ? parentWidget()->window() : nullptr; window;
         window = window->parentWidget() ? window->parentWidget()->window() : nullptr) {
        auto* barrier = new DismissBarrier(window, this);
        // `finished` covers a normal close; `destroyed` covers a dialog that is deleted while
        // still open, which would otherwise leave the window dimmed and blocked.
        connect(this, &QDialog::finished, barrier, &QObject::deleteLater);
        connect(this, &QObject::destroyed, barrier, &QObject::deleteLater);
    }
    show();
    raise();
    activateWindow();
}

QCoro::Task<int> AlertDialog::run() {
    // The dialog may be destroyed before the coroutine goes on, so it is touched afterwards only
    // through this pointer. Passing false below leaves the deletion to this method.
    QPointer<AlertDialog> self(this);
    openDismissible(false);
    const int result = co_await qCoro(this, &QDialog::finished);
    if (self) self->deleteLater();
    co_return result;
}

void AlertDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(rect(), kCornerRadius, kCornerRadius);
}

QCoro::Task<bool> ask(QWidget* parent, Question question) {
    auto* dialog = new AlertDialog(parent, question.objectName);
    dialog->setTitle(question.title, question.titleIcon);
    dialog->setText(question.text);
    auto* no = dialog->addButton(question.noText, question.objectName + QStringLiteral("Cancel"),
                                 AlertDialog::ButtonStyle::Text, QColor(0xFF667EEA));
    auto* yes = dialog->addButton(question.yesText, question.objectName + QStringLiteral("Confirm"),
                                  AlertDialog::ButtonStyle::Filled, question.yesColor);
    // The clicks end in reject or accept, both of which emit the `finished` that run() waits for
    // with the matching result code.
    QObject::connect(no, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(yes, &QPushButton::clicked, dialog, &QDialog::accept);
    const int result = co_await dialog->run();
    co_return result == QDialog::Accepted;
}
