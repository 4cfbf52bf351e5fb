#pragma once

// The import and export of the data document as the controller runs them, for the data manager and
// the import at launch (HomePageState::applyData and collectAllData are these without progress).

#include "savedata/data_document.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class HomePageState;

// A copy of the controller's fields that the data document carries.
DocumentFields documentFieldsOf(const HomePageState& state);
// Every field the document carries apart from the two large ones (the saved storage and the notes),
// which an import merges member by member instead of copying.
DocumentFields smallDocumentFieldsOf(const HomePageState& state);

// Replaces the user data with `document` (see HomePageState::applyData). The document is worked out
// on a worker thread and the store written in short steps, so the window answers input meanwhile;
// `progress` hears the share done (0 to 100) after each step.
QCoro::Task<std::optional<QString>> applyDocument(HomePageState& state, Json document,
                                                  std::function<void(int)> progress);
