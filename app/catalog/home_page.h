#pragma once

#include "catalog/game_catalog.h"

#include "settings/themes.h"

#include <QGraphicsEffect>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class GameGridView;
class HomePageState;
class QAbstractButton;
class QButtonGroup;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTimer;
class QToolButton;

// Fades out the end of a sideways-scrolling row that has more beyond it, so that a row cut by the
// window's width shows that it goes on. Off (drawing nothing of its own) while the row fits.
class SidewaysFade : public QGraphicsEffect {
    Q_OBJECT
public:
    static constexpr qreal kFadeWidth = 28;
    explicit SidewaysFade(QScrollArea* area);
    bool fadesLeft() const;
    bool fadesRight() const;

protected:
    void draw(QPainter* painter) override;

private:
    QPointer<QScrollArea> m_area;
};

// The body of the window while no game is open: the top bar (category chips, search field, random
// game, favourites and settings), the strip of recent games, the search result line and the grid.
// It keeps no state of its own: refresh() re-reads the controller on every `changed()`.
class HomePage : public QWidget {
    Q_OBJECT
public:
    explicit HomePage(HomePageState* state, QWidget* parent = nullptr);

    GameGridView* grid() const { return m_grid; }
    void refresh();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildTopBar();
    QWidget* buildCategorySelector();
    QWidget* buildResultLine();
    void buildRecentItems(const QStringList& ids);
    void applyNarrow();
    // Sets the fixed texts (field hint, button tips, chip labels) in the current language.
    void applyTexts();
    void attachScrollController();
    // Gives every text over the background a colour that reads on what lies behind it.
    void applyInks();
    static QString recentItemStyle(Argb ink);

    HomePageState* m_state;
    QList<QAbstractButton*> m_chips;
    QList<QAbstractButton*> m_subChips;
    QWidget* m_subRow = nullptr;
    QLineEdit* m_search = nullptr;
    QAction* m_searchIcon = nullptr;
    QWidget* m_recentStrip = nullptr;
    QHBoxLayout* m_recentRow = nullptr;
    QStringList m_recentShown;
    QString m_recentLanguage;
    // The added games the strip was built with: a rename or a removal rebuilds it.
    QList<Game> m_recentAdded;
    QWidget* m_resultLine = nullptr;
    QLabel* m_resultText = nullptr;
    QPushButton* m_clearSearch = nullptr;
    QStackedWidget* m_gridStack = nullptr;
    QLabel* m_noGames = nullptr;
    GameGridView* m_grid = nullptr;
    int m_narrow = -1;
    std::optional<Background> m_backdropKey;
    QTimer* m_inkRefresh = nullptr;
    // The language of the fixed texts and of the recent strip's names.
    QString m_textsLanguage;
};
