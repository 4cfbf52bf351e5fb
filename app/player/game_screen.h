#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class GameWebView;
class HomePageState;

// The body while a game is open: the game's web view, created for each game (a new game id gives a
// new view) and released when the game closes.
class GameScreen : public QWidget {
    Q_OBJECT
public:
    explicit GameScreen(HomePageState* state, QWidget* parent = nullptr);
    // Creates, replaces or releases the web view to match the controller's fields.
    void sync();

private:
    HomePageState* m_state;
    QPointer<GameWebView> m_view;
    QString m_viewGameId;
};
