#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QLocalServer;

// One running copy per user owns the store. The first start listens on a local socket named after
// the user's save-data folder; a later start hands its arguments over that socket and ends, and the
// running copy acts on them (shows its window, offers to import a save file).
class SingleInstance : public QObject {
    Q_OBJECT
public:
    using ArgumentsHandler = std::function<void(const QStringList&)>;

    // The socket's name for the save-data folder `saveDataDir`: one per user and folder.
    static QString serverName(const QString& saveDataDir);

    // Hands `arguments` to the copy that listens on `name`. True when a running copy took them:
    // the caller then ends. False when none answers (none runs, or a killed copy left its socket).
    static bool handOver(const QString& name, const QStringList& arguments, int timeoutMs = 3000);

    explicit SingleInstance(QObject* parent = nullptr);
    ~SingleInstance() override;

    // Listens on `name`, removing the socket a killed copy left behind. Arguments handed over by
    // later starts go to `handler`. False when the socket cannot be had (logged).
    bool listen(const QString& name, ArgumentsHandler handler);

private:
    void readConnection();

    QLocalServer* m_server = nullptr;
    ArgumentsHandler m_handler;
};
