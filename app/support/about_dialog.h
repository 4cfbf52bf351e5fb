#pragma once

#include "common/alert_dialog.h"

class HomePageState;

// "关于": the resource version, the website link, the makers' line, the content notice, and the
// update check. The check's state lives in the controller (isCheckingUpdate), so a dialog opened
// while a check runs shows the spinner too.
class AboutDialog : public AlertDialog {
    Q_OBJECT
public:
    explicit AboutDialog(HomePageState* state);

private:
    void refresh();

    HomePageState* m_state;
    QPushButton* m_check = nullptr;
    QWidget* m_spinner = nullptr;
};
