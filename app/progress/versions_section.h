#pragma once

// The progress history in a game's page: one row per kept version (date, machine, why it was kept)
// with a button that puts it back after asking.

#include <QPointer>
#include <QWidget>

#include <functional>

class HomePageState;
class QVBoxLayout;

namespace progress {

class VersionsSection : public QWidget {
public:
    VersionsSection(HomePageState* state, QString gameId, QString gameName, QWidget* parent = nullptr);
    // Lists the versions again (after a restore or a clear kept one more).
    void refresh();
    // Called after a restore put a version back (the page shows the new size of the progress).
    std::function<void()> restored;

private:
    void askRestore(int index);
    QPointer<HomePageState> m_state;
    QString m_gameId;
    QString m_gameName;
    QVBoxLayout* m_rows = nullptr;
};

// The short text of why a version was kept, in the current language.
QString reasonText(int reason);

} // namespace progress
