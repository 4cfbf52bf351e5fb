#pragma once

#include "common/alert_dialog.h"

class QCheckBox;

// "安全警告": a local game wants to open an outside address. Shows the address (at most three lines)
// and a "以后都拒绝此请求" box; "拒绝" closes with Denied, "允许" with Allowed. It lives on the shared
// in-window dialog frame and must be answered: neither a click beside it nor Escape dismisses it (so
// a refusal is never stored without the user's "拒绝").
class ExternalRequestDialog : public AlertDialog {
    Q_OBJECT
public:
    enum Answer { Denied = 0, Allowed = 1 };

    ExternalRequestDialog(const QString& address, QWidget* root);
    bool denyForever() const;

private:
    QCheckBox* m_denyForever = nullptr;
};
