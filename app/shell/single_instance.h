#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// One running copy per user owns the store. The first start listens on a local socket named after
// the user's save-data folder; a later start hands its arguments over that socket and ends, and the
// running copy acts on them (shows its window, offers to import a save file).
// The socket is the platform's own (single_instance_linux.cpp: a Unix socket, so that starting maps
// no Qt Network; single_instance_win.cpp: a named pipe through Qt's local socket).
class SingleInstance : public QObject {
    Q_OBJECT
public:
    using ArgumentsHandler = std::function<void(const QStringList&)>;

    // The socket's name for the save-data folder `saveDataDir`: one per user and folder.
    static QString serverName(const QString& saveDataDir);

    enum class HandOver {
        NoneRunning, // nobody listens (none runs, or a killed copy left its socket): run
        Taken,       // the running copy took the arguments: end
        NoAnswer,    // a copy listens but did not take them in time: end without touching the store
    };
    // Hands `arguments` to the copy that listens on `name`. A copy that accepts the connection is
    // alive, if busy: it is given `answerMs` to take them.
    static HandOver handOver(const QString& name, const QStringList& arguments, int answerMs = 30000);

    explicit SingleInstance(QObject* parent = nullptr);
    ~SingleInstance() override;

    // Listens on `name`, removing the socket a killed copy left behind. Arguments handed over by
    // later starts go to `handler`. False when the socket cannot be had (logged).
    bool listen(const QString& name, ArgumentsHandler handler);

    // The message on the socket: a 32-bit length, then the arguments as a QDataStream string list.
    // The running copy answers kTaken once it has taken them.
    static constexpr char kTaken = '\x01';
    static QByteArray encodeMessage(const QStringList& arguments);
    enum class Read { Incomplete, Refused, Complete };
    // Reads one message from the front of `received` into `arguments` once it is all there.
    static Read readMessage(const QByteArray& received, QStringList* arguments);

private:
    struct Server;
    std::unique_ptr<Server> m_server;
    ArgumentsHandler m_handler;
};
