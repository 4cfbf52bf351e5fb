#pragma once

#include <QPointer>
#include <QWidget>

// The square presentation for round screens: black all over, the page in the largest centred
// square, clipped to the circle inside that square. It takes the page as its child and gives it back
// through takePage().
class RoundScreenWrapper : public QWidget {
    Q_OBJECT
public:
    RoundScreenWrapper(QWidget* page, QWidget* parent = nullptr);
    QWidget* page() const { return m_page; }
    // Hands the page back (reparented to `newParent`) and leaves this wrapper empty.
    QWidget* takePage(QWidget* newParent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    QPointer<QWidget> m_page;
    QWidget* m_edge = nullptr;
};
