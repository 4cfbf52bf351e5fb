#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class FpsBadge;
class HomePageState;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class WatchPager;

// The slim bar of the watch layout: a watch icon, the FPS badge while it is on, and the menu button.
class WatchTopBar : public QWidget {
    Q_OBJECT
public:
    WatchTopBar(HomePageState* state, QWidget* parent = nullptr);
    void refresh();

private:
    HomePageState* m_state;
    FpsBadge* m_fps = nullptr;
    QToolButton* m_menu = nullptr;
};

// The games of the watch layout: the pager, or a line saying that no game matches the filter.
class WatchGames : public QWidget {
    Q_OBJECT
public:
    WatchGames(HomePageState* state, QWidget* parent = nullptr);
    void refresh();
    WatchPager* pager() const { return m_pager; }

private:
    HomePageState* m_state;
    QStackedWidget* m_stack = nullptr;
    WatchPager* m_pager = nullptr;
    QLabel* m_empty = nullptr;
};

// The side menu of the watch layout, laid over the whole home page while watchMenuVisible is on: a
// dark layer (a tap on it closes the menu) and a white panel on the right with every action of the
// home page. The panel is built the first time it opens and kept; refresh() updates what changes.
class WatchMenuOverlay : public QWidget {
    Q_OBJECT
public:
    WatchMenuOverlay(HomePageState* state, QWidget* parent = nullptr);
    void refresh();
    QScrollArea* panel() const { return m_panel; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Row {
        QPushButton* button;
        std::function<QString()> text;
        std::function<QIcon()> icon;
    };
    void buildPanel();
    void placePanel();
    void rebuildRecent();
    QPushButton* addRow(const QString& name, std::function<QString()> text, std::function<QIcon()> icon,
                        bool accent, std::function<void()> action);
    void addDivider(QVBoxLayout* layout);

    HomePageState* m_state;
    QScrollArea* m_panel = nullptr;
    QVBoxLayout* m_panelLayout = nullptr;
    QLabel* m_title = nullptr;
    QWidget* m_recent = nullptr;
    QStringList m_recentShown;
    QString m_recentLanguage;
    bool m_recentBuilt = false;
    QList<Row> m_rows;
};

// The home page of the watch layout: the top bar over the games, and the menu above both.
class WatchHome : public QWidget {
    Q_OBJECT
public:
    WatchHome(HomePageState* state, QWidget* parent = nullptr);
    void refresh();
    WatchPager* pager() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    HomePageState* m_state;
    WatchTopBar* m_topBar = nullptr;
    WatchGames* m_games = nullptr;
    WatchMenuOverlay* m_menu = nullptr;
};
