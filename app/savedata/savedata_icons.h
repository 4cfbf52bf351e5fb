#pragma once

#include <QColor>
#include <QIcon>

// The icons of the save-data dialogs, drawn in code so that they look the same everywhere.
enum class SaveDataIcon { Storage, Delete, Upload, Download, Warning, File, CheckedCircle, EmptyCircle };

QIcon saveDataIcon(SaveDataIcon kind, const QColor& color, int size = 24);
