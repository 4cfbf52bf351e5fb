#pragma once

#include "common/alert_dialog.h"

class HomePageState;

// "意见反馈": a mail to the support address and the online questionnaire. Neither link closes it.
class FeedbackDialog : public AlertDialog {
    Q_OBJECT
public:
    explicit FeedbackDialog(HomePageState* state);
};
