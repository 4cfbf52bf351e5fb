#pragma once

#include <QDialog>

class QCheckBox;

// "安全警告": a local game wants to open an outside address. Shows the address (at most three lines)
// and a "以后都拒绝此请求" box; "拒绝" closes with Rejected, "允许" with Accepted. A click outside or
// Escape does not dismiss it: the game waits for an answer.
class ExternalRequestDialog : public QDialog {
    Q_OBJECT
public:
    ExternalRequestDialog(const QString& address, QWidget* parent);
    bool denyForever() const;

    void reject() override {}

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QCheckBox* m_denyForever = nullptr;
};
