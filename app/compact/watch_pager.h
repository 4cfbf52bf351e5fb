#pragma once

#include "catalog/game_catalog.h"
#include "compact/device_mode.h"

#include <QHash>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class HomePageState;
class PageController;
class QVariantAnimation;

// One page of the watch pager: a large card centred on the page with the game's icon and name, and
// a red heart in its corner when the game is a favourite. The pager handles taps and presses.
class WatchCard : public QWidget {
    Q_OBJECT
public:
    WatchCard(HomePageState* state, const Game& game, QWidget* parent = nullptr);
    const Game& game() const { return m_game; }
    // The card within the page, in this widget's coordinates.
    QRectF cardRect() const;
    WatchCardMeasures measures() const { return watchCardMeasures(width()); }
    // The name as drawn: at most two lines, the second cut with an ellipsis.
    QStringList nameLines() const;
    // Reads the favourites and the name's language again.
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont nameFont() const;

    HomePageState* m_state;
    Game m_game;
    QImage m_icon;
    bool m_iconFailed = false;
};

// The watch layout's pager: one game per page, swiped sideways with snapping to whole pages, moved a
// page at a time by the wheel and the left and right arrow keys, and driven by the controller's
// watchPageController (which it keeps told of the page it rests on). Only the pages in view exist.
class WatchPager : public QWidget {
    Q_OBJECT
public:
    WatchPager(HomePageState* state, QWidget* parent = nullptr);
    ~WatchPager() override;

    void setGames(const QList<Game>& games);
    int pageCount() const { return int(m_games.size()); }
    // The page the pager rests on or is moving to.
    int currentPage() const { return m_targetPage; }
    // Scroll position in pixels (page index times page width while at rest).
    double offset() const { return m_offset; }
    bool isMoving() const;
    // The card of a page when it is in view.
    WatchCard* cardAt(int page) const { return m_cards.value(page); }
    void goToPage(int page, bool animated = true, int durationMs = 250);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setOffset(double offset);
    void layoutCards();
    void settle(int page);
    WatchCard* cardUnder(const QPointF& pos) const;
    double maxOffset() const;

    HomePageState* m_state;
    QPointer<PageController> m_controller;
    QList<Game> m_games;
    QHash<int, WatchCard*> m_cards;
    double m_offset = 0;
    int m_targetPage = 0;
    QVariantAnimation* m_animation = nullptr;
    QTimer* m_longPress = nullptr;
    // The press being followed: where it started, where the pager stood then, whether it became a
    // swipe or a long press, and the last moves for the swipe's speed.
    bool m_pressed = false;
    bool m_dragging = false;
    bool m_longPressed = false;
    QPointF m_pressPos;
    double m_pressOffset = 0;
    QPointer<WatchCard> m_pressCard;
    QList<QPair<qint64, double>> m_moves;
    int m_wheelDelta = 0;
};
