#pragma once

#include <QIcon>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <coroutine>
#include <memory>

class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The frame of every alert dialog of the program: a modal card (title row, content, a row of
// action buttons) centred over the root window on a dimmed scrim that covers the whole window and
// takes every click meant for what lies beneath.
//
//   auto* dialog = new AlertDialog;                 // over the default root window
//   dialog->setTitle(QStringLiteral("标题"));
//   dialog->setMessage(QStringLiteral("正文"));
//   dialog->addAction(AppLocale::t("cancel"), 0);
//   dialog->addAction(AppLocale::t("confirm"), 1, AlertDialog::Filled);
//   const int answer = co_await dialog->run();      // 1, 0, or Dismissed
//
// The dialog deletes itself once it has closed. Escape and a click on the scrim close it with
// `Dismissed` unless switched off. Without a root window (the UI is not up), open() closes the
// dialog at once with `Dismissed`.
class AlertDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int Dismissed = -1;
    enum ButtonStyle { Text, Filled, Danger };

    explicit AlertDialog(QWidget* root = nullptr);
    // The window a dialog made without a root opens over (the program's main window registers
    // itself); the frame itself knows no window of the program.
    static void setDefaultRoot(QWidget* root);
    static QWidget* defaultRootWidget();
    ~AlertDialog() override;

    void setTitle(const QString& text, const QIcon& icon = {}, const QColor& iconColor = {});
    void setMessage(const QString& text);
    // Takes ownership of `content`; it replaces the message.
    void setContent(QWidget* content);
    QWidget* content() const { return m_content; }
    // A button that closes the dialog with `result`.
    QPushButton* addAction(const QString& text, int result, ButtonStyle style = Text);
    // A button that leaves the dialog open; connect its clicked() yourself.
    QPushButton* addButton(const QString& text, ButtonStyle style = Text, const QIcon& icon = {});

    void setBarrierDismissible(bool on) { m_barrierDismissible = on; }
    void setEscapeDismissible(bool on) { m_escapeDismissible = on; }
    // Kept above every other dialog, also those opened after it (the crash dialog).
    void setStaysOnTop(bool on) { m_staysOnTop = on; }
    void setMaximumCardWidth(int width);
    // Distance kept from the root window's edges (40 by default); with `fillWidth` the card takes
    // the whole width inside it.
    void setScreenInsets(int inset, bool fillWidth = false);
    // The space kept free on each side of the card.
    int screenInset() const { return m_inset; }
    void setMaximumCardHeight(int height);

    void open();
    // Opens the dialog and waits until it has closed; yields the result.
    QCoro::Task<int> run();
    void done(int result);
    bool isFinished() const { return m_finished; }
    QFrame* card() const { return m_card; }

    // Dialogs open right now, from the bottom one to the top one (the one that gets Escape).
    static QList<AlertDialog*> openDialogs();

Q_SIGNALS:
    void finished(int result);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitToRoot();
    void finish(int result);

    // The flow waiting in run(): resumed from the event loop once the dialog has closed, even when
    // the dialog is deleted by then.
    struct Waiter {
        std::coroutine_handle<> handle;
        bool done = false;
        int result = Dismissed;
    };
    std::shared_ptr<Waiter> m_waiter;

    QPointer<QWidget> m_root;
    QFrame* m_card = nullptr;
    QVBoxLayout* m_cardLayout = nullptr;
    QWidget* m_titleRow = nullptr;
    QLabel* m_titleIcon = nullptr;
    QLabel* m_titleText = nullptr;
    QWidget* m_content = nullptr;
    QWidget* m_actions = nullptr;
    QHBoxLayout* m_actionsLayout = nullptr;
    bool m_barrierDismissible = true;
    bool m_escapeDismissible = true;
    bool m_staysOnTop = false;
    bool m_finished = false;
    int m_result = Dismissed;
    int m_inset = 40;
    bool m_fillWidth = false;
    int m_maxCardHeight = QWIDGETSIZE_MAX;
};
