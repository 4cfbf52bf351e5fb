#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The first argument whose lower-cased form ends with ".mox", spelled as it was passed.
std::optional<QString> pickLaunchSaveFile(const QStringList& arguments);
