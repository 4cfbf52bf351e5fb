/*
 * Returns APPDATA with forward slashes; an unset variable gives an empty string.
 */
#include "platform/user_data_base.h"

#include <QDir>

QString platformUserDataBase() { return QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA")); }
