#pragma once

#include <QString>

class AlertDialog;

// Tells the user that the preferences store at `path` could not be opened and that the program
// runs with default settings and saves nothing; the file itself is left untouched. Returns the
// dialog (already open), or null when the window is not up.
AlertDialog* reportStoreOpenFailure(const QString& path, const QString& error);
