#include "player/external_request_dialog.h"

#include "player/game_web_view.h"
#include "shell/home_controller.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTextLayout>
#include <QVBoxLayout>

#include <coroutine>
#include <memory>

namespace {

// Orange shield of the title row.
class ShieldIcon : public QWidget {
public:
    explicit ShieldIcon(QWidget* parent) : QWidget(parent) { setFixedSize(24, 24); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shield;
        shield.moveTo(12, 2);
        shield.lineTo(21, 5.5);
        shield.lineTo(21, 11);
        shield.cubicTo(21, 16.5, 17, 20.5, 12, 22);
        shield.cubicTo(7, 20.5, 3, 16.5, 3, 11);
        shield.lineTo(3, 5.5);
        shield.closeSubpath();
        painter.fillPath(shield, QColor(0xFFFF9800));
        painter.setPen(QPen(Qt::white, 2));
        painter.drawLine(QPointF(12, 7), QPointF(12, 13));
        painter.drawPoint(QPointF(12, 16.5));
    }
};

// The address in a light grey box: wrapped, at most three lines, the last cut with an ellipsis.
class AddressBox : public QWidget {
public:
    AddressBox(const QString& text, QWidget* parent) : QWidget(parent), m_text(text) {
        setObjectName(QStringLiteral("externalRequestAddress"));
        setAccessibleName(text);
        setToolTip(text);
        QFont small = font();
        small.setPixelSize(11);
        setFont(small);
        setMinimumWidth(280);
    }
    QSize sizeHint() const override { return {300, heightForWidth(300)}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        return static_cast<int>(lines(width - 2 * kPadding).size()) * fontMetrics().lineSpacing() +
               2 * kPadding;
    }
    // The lines as shown (for tests and painting).
    QStringList lines(int width) const {
        QStringList result;
        QTextLayout layout(m_text, font());
        layout.beginLayout();
        int start = 0;
        while (true) {
            QTextLine line = layout.createLine();
            if (!line.isValid()) break;
            line.setLineWidth(width);
            if (result.size() == kMaxLines - 1) {
                const QString rest = m_text.mid(line.textStart());
                result.append(fontMetrics().elidedText(rest, Qt::ElideRight, width));
                break;
            }
            result.append(m_text.mid(line.textStart(), line.textLength()));
            start = line.textStart() + line.textLength();
        }
        layout.endLayout();
        Q_UNUSED(start)
        return result;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xFFF5F5F5));
        painter.drawRoundedRect(rect(), 4, 4);
        painter.setPen(QColor(0xFF424242));
        int y = kPadding + fontMetrics().ascent();
        for (const QString& line : lines(width() - 2 * kPadding)) {
            painter.drawText(kPadding, y, line);
            y += fontMetrics().lineSpacing();
        }
    }

private:
    static constexpr int kPadding = 8;
    static constexpr int kMaxLines = 3;
    QString m_text;
};

// Resumes a coroutine when a dialog finishes or goes away (a dialog that vanished counts as no answer).
class DialogClosed {
public:
    explicit DialogClosed(QDialog* dialog) : m_dialog(dialog) {}
    bool await_ready() const noexcept { return m_dialog.isNull(); }
    void await_suspend(std::coroutine_handle<> handle) {
        struct Pending {
            std::coroutine_handle<> handle;
            int* result;
            bool done = false;
            QMetaObject::Connection finished, destroyed;
            void finish(int value) {
                if (done) return;
                done = true;
                QObject::disconnect(finished);
                QObject::disconnect(destroyed);
                *result = value;
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(), [h = handle] { h.resume(); }, Qt::QueuedConnection);
            }
        };
        auto pending = std::make_shared<Pending>();
        pending->handle = handle;
        pending->result = &m_result;
        pending->finished = QObject::connect(m_dialog.data(), &QDialog::finished,
                                             [pending](int result) { pending->finish(result); });
        pending->destroyed = QObject::connect(m_dialog.data(), &QObject::destroyed,
                                              [pending] { pending->finish(QDialog::Rejected); });
    }
    int await_resume() const { return m_result; }

private:
    QPointer<QDialog> m_dialog;
    int m_result = QDialog::Rejected;
};

} // namespace

ExternalRequestDialog::ExternalRequestDialog(const QString& address, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("externalRequestDialog"));
    setWindowTitle(QStringLiteral("安全警告"));
    setAccessibleName(QStringLiteral("安全警告"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 16);
    column->setSpacing(12);

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(10);
    titleRow->addWidget(new ShieldIcon(this));
    auto* title = new QLabel(QStringLiteral("安全警告"), this);
    title->setObjectName(QStringLiteral("externalRequestTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 20px; color: #212121;"));
    titleRow->addWidget(title);
    titleRow->addStretch(1);
    column->addLayout(titleRow);

    auto* intro = new QLabel(QStringLiteral("游戏尝试访问外部链接："), this);
    intro->setStyleSheet(QStringLiteral("color: #424242;"));
    column->addWidget(intro);
    column->addWidget(new AddressBox(address, this));

    m_denyForever = new QCheckBox(QStringLiteral("以后都拒绝此请求"), this);
    m_denyForever->setObjectName(QStringLiteral("externalRequestDenyForever"));
    m_denyForever->setStyleSheet(QStringLiteral("font-size: 12px;"));
    column->addWidget(m_denyForever);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* deny = new QPushButton(QStringLiteral("拒绝"), this);
    deny->setObjectName(QStringLiteral("externalRequestDeny"));
    deny->setFlat(true);
    deny->setStyleSheet(QStringLiteral("QPushButton { color: #667EEA; border: none; padding: 8px 16px; }"));
    auto* allow = new QPushButton(QStringLiteral("允许"), this);
    allow->setObjectName(QStringLiteral("externalRequestAllow"));
    allow->setStyleSheet(QStringLiteral("QPushButton { background: #667EEA; color: white; border: none; "
                                        "border-radius: 18px; padding: 8px 20px; }"));
    buttons->addWidget(deny);
    buttons->addWidget(allow);
    column->addLayout(buttons);

    connect(deny, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(allow, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
}

bool ExternalRequestDialog::denyForever() const {
    return m_denyForever->isChecked();
}

void ExternalRequestDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(rect(), 16, 16);
}

QCoro::Task<bool> HomePageState::showExternalRequestDialog(QString address, QString deniedKey) {
    QPointer<HomePageState> self(this);
    QPointer<ExternalRequestDialog> dialog = new ExternalRequestDialog(address, rootWidget());
    dialog->open();
    const int result = co_await DialogClosed(dialog);
    if (!self) co_return false;
    const bool allowed = result == QDialog::Accepted;
    const bool denyForever = dialog && dialog->denyForever();
    if (dialog) dialog->deleteLater();
    if (!allowed && denyForever) {
        deniedExternalRequests.insert(deniedKey);
        saveSettings();
    }
    co_await resumeWebView();
    co_return allowed;
}
