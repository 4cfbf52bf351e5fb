#pragma once

#include "catalog/game_catalog.h"
#include "catalog/readable_ink.h"
#include "common/ordered_set.h"

#include <QAbstractListModel>
#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QListView>
#include <QPainterPath>
#include <QPersistentModelIndex>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>

#include <functional>

// The games of the home grid, in the order shown. The display role is the game's name, which is
// also what screen readers announce for a card.
class GameListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    // Resets the model only when the list of ids differs from the one shown.
    void setGames(const QList<Game>& games);
    const QList<Game>& games() const { return m_games; }
    const Game& gameAt(int row) const { return m_games.at(row); }
    // The "添加游戏" card that follows the last game: an entry of its own id, never a game.
    static Game addGameCard();
    static bool isAddGameCard(const Game& game);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<Game> m_games;
};

// What the cards look like; copied from the controller on every rebuild.
struct CardLook {
    QString style = QStringLiteral("plain");
    Argb customColor = 0xFF667EEA;
    int fillRatio = 65;
    TextSet favorites;
};

// The blurred picture of the window background that frosted cards show through. Computed once per
// window size and background, never while painting an unchanged screen.
class FrostedBackdrop {
public:
    // The scale, against the window's logical size, of the pictures the backdrop keeps.
    static constexpr qreal kSampleScale = 0.5;
    // Renders the unblurred background for the window's logical size; the image's device pixel
    // ratio tells at which scale. One rendered at kSampleScale is kept as it is (a quarter of the
    // pixels of a full-size one and no scaling: the first frame waits for it), any other is scaled.
    using Source = std::function<QImage()>;
    void setSource(Source source) {
        m_source = std::move(source);
        invalidate();
    }
    void invalidate() {
        m_image = QImage();
        m_surface = QImage();
        m_sample = QImage();
    }
    // Whether anything was computed since the last invalidate().
    bool isValid() const { return !m_image.isNull() || !m_sample.isNull(); }
    // The blurred background at kSampleScale (the blur hides the lower resolution);
    // computed when missing.
    const QImage& image();
    // What a frosted card shows: the blurred background at the logical size times `dpr`, with the
    // cards' white veil already over it, so that painting a card is one unscaled texture fill.
    const QImage& surface(qreal dpr);
    // The unblurred background at kSampleScale, to read the colours that cards and texts lie over;
    // computed when missing.
    const QImage& sample();
    // The window size the images stand for (valid once one of them was computed).
    QSize logicalSize() const { return m_logicalSize; }

private:
    QImage render();
    Source m_source;
    QImage m_sample;
    QImage m_image;
    QSize m_logicalSize;
    QImage m_surface;
};

// Paints one card. paint() only lays the card out and hands each piece to its painter.
class GameCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // Resolves a game's icon file ("" when it has none).
    using IconPathFn = std::function<QString(const Game&)>;
    GameCardDelegate(IconPathFn iconPath, QObject* parent = nullptr);

    void setLook(const CardLook& look);
    const CardLook& look() const { return m_look; }
    FrostedBackdrop& backdrop() { return m_backdrop; }
    void setCellSize(QSize size) { m_cellSize = size; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Card layout inside one grid cell.
    struct Geometry {
        QRectF card, iconArea, iconBox, name, heart;
    };
    Geometry geometry(const QRect& cell, bool favorite) const;
    // Forgets every decoded and scaled icon: the next paint reads the files again.
    void dropDecodedIcons();

private:
    void paintSolidCard(QPainter& p, const QRectF& card, Argb color) const;
    void paintFrostedCard(QPainter& p, const QRectF& card, const QWidget* view) const;
    void paintIcon(QPainter& p, const Geometry& g, const Game& game, qreal dpr) const;
    // What the name and the heart of a card stand on: the card's tint over the background behind them.
    SurfaceSpan inkSurface(const QRectF& area, Argb tint, const QWidget* view) const;
    void paintName(QPainter& p, const QRectF& rect, const QString& name, Argb ink) const;
    void paintFavoriteHeart(QPainter& p, const QRectF& rect, Argb ink) const;
    // The small mark of one of the player's own games, in the card's top left corner.
    void paintAddedMark(QPainter& p, const QRectF& card) const;
    void paintAddCard(QPainter& p, const Geometry& g, Argb ink) const;
    // The decoded icon (null when missing or undecodable); each file is read once.
    const QImage& iconImage(const QString& path) const;

    IconPathFn m_iconPath;
    CardLook m_look;
    QSize m_cellSize{150, 167};
    QFont m_nameFont;
    mutable FrostedBackdrop m_backdrop;
    mutable QHash<QString, QImage> m_icons;
    // Icons scaled for the current box size, keyed by path.
    mutable QHash<QString, QPixmap> m_scaledIcons;
    mutable QSizeF m_scaledFor;
    // A card's edge as a filled ring between two rounded outlines, made at the origin for the one
    // card size in use (building or stroking the outline per card cost more than the rest of it).
    struct EdgeRing {
        QPainterPath path;
        QSizeF size;
        // The ring for a card of `size`: from the card grown by `outer` to the card shrunk by `inner`.
        const QPainterPath& of(QSizeF size, const QMarginsF& outer, const QMarginsF& inner, qreal radius);
    };
    mutable EdgeRing m_shadow;      // a solid card's soft edge
    mutable EdgeRing m_frostedEdge; // a frosted card's half-pixel line
};

// The lazily painted grid of game cards. The column count follows the width of the window; cells
// keep the card aspect ratio 0.9. A click opens, a long press or a right click toggles the
// favourite. A pointer that rests on a card, or the keyboard focus coming into the grid, announces
// that a game may be opened soon (openLikely), so that the web engine can load before the click.
class GameGridView : public QListView {
    Q_OBJECT
public:
    static constexpr int kLongPressMs = 500;
    // How long the pointer rests on a card before it counts as aiming at it: long enough that a
    // pointer crossing the grid does not count, short enough to leave most of a deliberate
    // pointer's pause before the click to the engine.
    static constexpr int kRestMs = 80;
    GameGridView(GameCardDelegate::IconPathFn iconPath, QWidget* parent = nullptr);

    GameListModel* gameModel() const { return m_model; }
    GameCardDelegate* cardDelegate() const { return m_delegate; }
    int columnCount() const { return m_columns; }
    QSize cellSize() const { return gridSize(); }
    // Recomputes the blurred background after the window or its background changed.
    void invalidateBackdrop();

Q_SIGNALS:
    void gameClicked(const Game& game);
    void favoriteToggleRequested(const QString& id);
    // The game's page was asked for: the "⋯" button of a card, or the menu key on the current card.
    void pageRequested(const Game& game);
    // The user is likely about to open `gameId` (a card the pointer rests on) or some game (empty:
    // the keyboard focus came into the grid).
    void openLikely(const QString& gameId);

protected:
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // Shows the "⋯" button on the card of `index` (hides it for an invalid index).
    void placeMoreButton(const QModelIndex& index);
    void updateLayout();
    void onLongPress();

    GameListModel* m_model;
    GameCardDelegate* m_delegate;
    int m_columns = 0;
    QSize m_windowSize;
    QTimer m_longPress;
    QTimer m_rest;
    QPoint m_restPos;
    QTimer m_backdropRefresh;
    QPersistentModelIndex m_pressed;
    QPoint m_pressPos;
    bool m_longPressFired = false;
    // The "⋯" button over the card under the pointer or the focus.
    QToolButton* m_more = nullptr;
    QPersistentModelIndex m_moreIndex;
};
