#include "progress/progress_versions.h"

#include "shell/home_controller.h"

#include <QSysInfo>

namespace progress {

QString thisMachine() {
    return QSysInfo::machineHostName();
}

void keepVersion(HomePageState&, const QString&, const Json&, qint64, const QString&, Reason) {
}

void keepCurrent(HomePageState&, const QString&, Reason) {
}

QList<Version> versionsOf(const HomePageState&, const QString&) {
    return {};
}

QCoro::Task<bool> restoreVersion(HomePageState&, const QString&, int) {
    co_return false;
}

} // namespace progress
