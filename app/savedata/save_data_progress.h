#pragma once

#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

class HomePageState;

// The notice of a save-file export or import that runs long: shown once the work has taken half a
// second (and only while `mayShow` answers true, that is while the window or dialog that started the
// work is there), with the share done when the work reports one; taken away when this object goes,
// unless another notice has replaced it by then.
class SaveDataProgress {
public:
    SaveDataProgress(HomePageState* state, QString text, std::function<bool()> mayShow);
    ~SaveDataProgress();
    SaveDataProgress(const SaveDataProgress&) = delete;
    SaveDataProgress& operator=(const SaveDataProgress&) = delete;

    void setPercent(int percent);

private:
    void show();

    QPointer<HomePageState> m_state;
    QString m_text;
    std::function<bool()> m_mayShow;
    QTimer m_timer;
    int m_percent = 0;
    QString m_shown;
};
