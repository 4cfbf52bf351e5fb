#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class GameView;
class HomePageState;
class LoadingCover;

// The body while a game is open: the game's web view, created for each game (a new game id gives a
// new view) and released when the game closes. When the web engine is not loaded yet, the screen
// shows the loading cover at once and loads the engine once the cover is on screen.
class GameScreen : public QWidget {
    Q_OBJECT
public:
    explicit GameScreen(HomePageState* state, QWidget* parent = nullptr);
    // Creates, replaces or releases the web view to match the controller's fields.
    void sync();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildView();

    HomePageState* m_state;
    QPointer<GameView> m_view;
    QString m_viewGameId;
    // Shown while the engine loads for the first game.
    LoadingCover* m_waiting = nullptr;
    bool m_buildPending = false;
};
