#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class FloatingToolsButton;
class GameToolsPanel;
class GameView;
class HomePageState;
class LoadingCover;
class QScrollArea;
class TouchKeysOverlay;

// The body while a game is open: the game's web view, created for each game (a new game id gives a
// new view) and released when the game closes. When the web engine is not loaded yet, the screen
// shows the loading cover at once and loads the engine once the cover is on screen. Over the view
// lie the game tools: their panel at the right, the floating tools button and the on-screen keys.
class GameScreen : public QWidget {
    Q_OBJECT
public:
    explicit GameScreen(HomePageState* state, QWidget* parent = nullptr);
    ~GameScreen() override;
    // Creates, replaces or releases the web view to match the controller's fields.
    void sync();

    GameToolsPanel* toolsPanel() const { return m_panel; }
    FloatingToolsButton* floatingToolsButton() const { return m_floating; }
    TouchKeysOverlay* touchKeys() const { return m_touchKeys; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildView();
    void syncTools();
    void placeTools();

    HomePageState* m_state;
    QPointer<GameView> m_view;
    QString m_viewGameId;
    // Shown while the engine loads for the first game.
    LoadingCover* m_waiting = nullptr;
    bool m_buildPending = false;
    QScrollArea* m_panelFrame = nullptr;
    GameToolsPanel* m_panel = nullptr;
    FloatingToolsButton* m_floating = nullptr;
    TouchKeysOverlay* m_touchKeys = nullptr;
    bool m_watchingClicks = false;
};
