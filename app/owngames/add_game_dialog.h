#pragma once

// The dialogs of the player's own games: adding one (by address, folder or archive), editing one,
// and asking for the files of one that has none on this machine. Each opens at once and acts
// through the controller; the copying and unpacking run on a worker, with a progress bar and a way
// to cancel, and never stall the window.

#include "owngames/added_games.h"

#include <QString>

class HomePageState;
class QWidget;

namespace owngames {

void openAddGameDialog(HomePageState* state, const QString& droppedSource);
void openEditGameDialog(HomePageState* state, const AddedGame& game);
void openMissingFilesDialog(HomePageState* state, const AddedGame& game);
// A folder, an archive or a link dropped on `window` opens the add dialog with it.
void installDropTarget(QWidget* window, HomePageState* state);

} // namespace owngames
