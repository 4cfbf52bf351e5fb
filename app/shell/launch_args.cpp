/*
 * Picks the save file by its suffix alone, without touching the disk.
 */
#include "shell/launch_args.h"

std::optional<QString> pickLaunchSaveFile(const QStringList& arguments) {
    for (const QString& argument : arguments) {
        // A bare ".mox" (size 4) also matches.
        if (argument.size() >= 4 && argument.toLower().endsWith(QStringLiteral(".mox")))
            return argument;
    }
    return std::nullopt;
}
