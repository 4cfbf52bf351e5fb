#pragma once

#include "tools/game_controls.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <vector>

class GameView;
class HomePageState;
class QFrame;
class QLabel;
class QPushButton;
class TouchKeyButton;

// The on-screen keys over a running game: one round button per key of the game's layout, placed on
// the game view by the layout's fractions. A press holds the key down in the page until it is
// released; several keys can be held at once by touch. While the layout is being edited a drag
// moves a key and a tap chooses what it presses; "完成" keeps the layout for the game.
class TouchKeysOverlay : public QObject {
    Q_OBJECT
public:
    TouchKeysOverlay(HomePageState* state, QWidget* host);
    ~TouchKeysOverlay() override;

    // Shows the keys (or none) as the controller's fields say, over `viewRect` of the host.
    void sync(GameView* view, const QRect& viewRect);
    // Lets go of every key held down.
    void releaseAll();

    const std::vector<TouchKeyButton*>& buttons() const { return m_buttons; }
    QFrame* editBar() const { return m_editBar; }

    // For the buttons.
    void pressKey(TouchKeyButton* button, bool down);
    void moved(TouchKeyButton* button, QPoint centre);
    void chooseKey(TouchKeyButton* button);
    bool editing() const;

private:
    void rebuild();
    void place();
    void finishEditing(bool keep);

    QPointer<HomePageState> m_state;
    QPointer<QWidget> m_host;
    QPointer<GameView> m_view;
    QRect m_viewRect;
    QString m_gameId;
    std::vector<TouchKey> m_keys;
    std::vector<TouchKeyButton*> m_buttons;
    QFrame* m_editBar = nullptr;
    QLabel* m_editHint = nullptr;
    QPushButton* m_done = nullptr;
    QPushButton* m_reset = nullptr;
    // The keys shown are being laid out (since the last sync).
    bool m_wasEditing = false;
};

// One on-screen key.
class TouchKeyButton : public QWidget {
    Q_OBJECT
public:
    TouchKeyButton(TouchKeysOverlay* overlay, int index, QWidget* parent);
    void setKey(const TouchKey& key);
    const TouchKey& key() const { return m_key; }
    int index() const { return m_index; }
    bool isHeld() const { return m_held; }
    // Lets go of the key without the page seeing a second release.
    void release();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void press(QPoint at);
    void drag(QPoint at);
    void lift();

    TouchKeysOverlay* m_overlay;
    int m_index;
    TouchKey m_key;
    bool m_held = false;
    bool m_pressed = false;
    bool m_moved = false;
    QPoint m_pressAt;
    QPoint m_grab;
};
