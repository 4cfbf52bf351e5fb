/*
 * Asks the user whether a game may open an outside address and hands the answer back to the
 * awaiting caller. The dialog shows the address in a box that lays out its own text, with a
 * checkbox for a lasting refusal and one button per answer. The controller's coroutine runs the
 * dialog, copies the checkbox state while the dialog still exists, stores a lasting refusal if one
 * was given, and resumes the web view before it returns.
 */
#include "player/external_request_dialog.h"

#include "common/icons.h"
#include "shell/app_locale.h"

#include "shell/home_controller.h"

#include <QCheckBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTextLayout>
#include <QVBoxLayout>

#include <memory>

namespace {

// Orange shield of the title row.
QIcon shieldIcon() {
    return makeIcon(Icon::Shield, QColor(0xFFFF9800), 28);
}

// The address in a light grey box: wrapped, at most three lines, the last cut with an ellipsis.
class AddressBox : public QWidget {
public:
    AddressBox(const QString& text, QWidget* parent) : QWidget(parent), m_text(text) {
        setObjectName(QStringLiteral("externalRequestAddress"));
        setAccessibleName(text);
        // The tooltip carries the full address, since the painted text may be cut.
        setToolTip(text);
        QFont small = font();
        small.setPixelSize(11);
        setFont(small);
        setMinimumWidth(280);
    }
    QSize sizeHint() const override { return {300, heightForWidth(300)}; }
    bool hasHeightForWidth() const override { return true; }
    // Counts lines at the same inner width that painting uses, so height and drawn text agree: a
    // width of 300 leaves 284 for text, and three lines need three line spacings plus 16.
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
            // The width must be set before the line's start and length are read, because setting
            // it is what decides where the line breaks.
            line.setLineWidth(width);
            // With two lines already stored, the third takes all the remaining text, not just its
            // own share. elidedText leaves it whole if it fits and otherwise ends it with an
            // ellipsis, so nothing is dropped without a sign.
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
        // drawText places the baseline at y, so the first line starts one ascent below the
        // padding.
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

} // namespace

ExternalRequestDialog::ExternalRequestDialog(const QString& address, QWidget* root) : AlertDialog(root) {
    setObjectName(QStringLiteral("externalRequestDialog"));
    setAccessibleName(AppLocale::t(QStringLiteral("securityWarning")));
    setBarrierDismissible(false);
    setEscapeDismissible(false);
    QString corners = card()->styleSheet();
    // Depends on the exact wording of the card's style sheet: if that text is absent, replace
    // changes nothing and the card keeps its corners.
    corners.replace(QStringLiteral("border-radius: 28px"), QStringLiteral("border-radius: 16px"));
    card()->setStyleSheet(corners);
    setMaximumCardWidth(420);
    setTitle(AppLocale::t(QStringLiteral("securityWarning")), shieldIcon());

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto* intro = new QLabel(AppLocale::t(QStringLiteral("externalRequestIntro")), content);
    intro->setStyleSheet(QStringLiteral("color: #424242; font-size: 14px;"));
    column->addWidget(intro);
    column->addWidget(new AddressBox(address, content));
    m_denyForever = new QCheckBox(AppLocale::t(QStringLiteral("externalRequestDenyForever")), content);
    m_denyForever->setObjectName(QStringLiteral("externalRequestDenyForever"));
    m_denyForever->setAccessibleName(m_denyForever->text());
    m_denyForever->setStyleSheet(QStringLiteral("font-size: 12px;"));
    column->addWidget(m_denyForever);
    setContent(content);

    QPushButton* deny = addAction(AppLocale::t(QStringLiteral("externalRequestDeny")), Denied);
    deny->setObjectName(QStringLiteral("externalRequestDeny"));
    deny->setStyleSheet(QStringLiteral("QPushButton { color: #667EEA; background: transparent; border: none; "
                                       "border-radius: 20px; padding: 10px 16px; font-size: 14px; }"));
    QPushButton* allow = addAction(AppLocale::t(QStringLiteral("externalRequestAllow")), Allowed, Filled);
    allow->setObjectName(QStringLiteral("externalRequestAllow"));
    allow->setStyleSheet(QStringLiteral("QPushButton { background: #667EEA; color: white; border: none; "
                                        "border-radius: 20px; padding: 10px 20px; font-size: 14px; }"));
}

bool ExternalRequestDialog::denyForever() const {
    return m_denyForever->isChecked();
}

// Both strings are taken by value because the coroutine suspends while the user decides, and a
// reference could dangle by then.
QCoro::Task<bool> HomePageState::showExternalRequestDialog(QString address, QString deniedKey) {
    QPointer<HomePageState> self(this);
    auto* dialog = new ExternalRequestDialog(address, rootWidget());
    // The box is read when the answer is given: the dialog is gone once the answer is processed.
    auto denyForever = std::make_shared<bool>(false);
    // The shared flag belongs to both this handler and the coroutine, so it stays readable after
    // the dialog is deleted.
    QObject::connect(dialog, &AlertDialog::finished, dialog,
                     [dialog, denyForever] { *denyForever = dialog->denyForever(); });
    const int result = co_await dialog->run();
    // The controller may be destroyed while the dialog is open; the request then counts as refused
    // and no member is touched.
    if (!self) co_return false;
    const bool allowed = result == ExternalRequestDialog::Allowed;
    // The box matters only together with Denied: ticking it and then choosing Allowed stores
    // nothing.
    if (!allowed && result == ExternalRequestDialog::Denied && *denyForever) {
        deniedExternalRequests.insert(deniedKey);
        saveSettings();
    }
    co_await resumeWebView();
    // Uses only a local, so it needs no second check that the controller survived the wait.
    co_return allowed;
}
