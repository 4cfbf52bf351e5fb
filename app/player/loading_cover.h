#pragma once

#include <QWidget>

// White cover over the whole game page while it loads: a turning indicator and "加载中...". The game
// view lays it over its page; the game screen shows one by itself while the game-view module loads.
class LoadingCover : public QWidget {
public:
    explicit LoadingCover(QWidget* parent);
};
