#pragma once

#include "common/alert_dialog.h"

#include <optional>

class QCheckBox;

// "发现新版本": the published version with its release note, "不再提醒", and the download button
// when the manifest names a download page for this platform. It does nothing by itself: the
// controller reads ignoreChecked() when the dialog closes with Confirmed.
class UpdateDialog : public AlertDialog {
    Q_OBJECT
public:
    enum Result { Confirmed = 1 };

    UpdateDialog(const QString& version, const std::optional<QString>& releaseNote,
                 const QString& downloadAddress);
    bool ignoreChecked() const;
    // Null when there is no download address.
    QPushButton* downloadButton() const { return m_download; }

private:
    QCheckBox* m_ignore = nullptr;
    QPushButton* m_download = nullptr;
};

// "正在检查更新...": a spinner while a check runs; only the code that opened it closes it.
class UpdateProgressDialog : public AlertDialog {
    Q_OBJECT
public:
    UpdateProgressDialog();
};
