// The single-instance socket on Linux: a Unix socket in the temporary folder, made with the system's
// calls and watched by the event loop. Qt's local socket would do the same, but it lives in Qt
// Network, which would bring Kerberos, GSSAPI and proxy lookup into every start.

#include "shell/single_instance.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <optional>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Where the socket of `name` lives (as Qt's local server would put it).
QByteArray socketPath(const QString& name) {
    return QFile::encodeName(QDir(QDir::tempPath()).filePath(name));
}

std::optional<sockaddr_un> addressOf(const QByteArray& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= qsizetype(sizeof address.sun_path)) return std::nullopt;
    std::memcpy(address.sun_path, path.constData(), path.size());
    return address;
}

void setTimeout(int fd, int option, int ms) {
    timeval limit{ms / 1000, (ms % 1000) * 1000};
    setsockopt(fd, SOL_SOCKET, option, &limit, sizeof limit);
}

// Closes the descriptor when it goes out of scope.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// One later start's connection: reads its message, answers, hands the arguments on.
class Connection : public QObject {
public:
    Connection(int fd, std::function<void(const QStringList&)> taken, QObject* parent)
        : QObject(parent), m_fd(fd), m_notifier(fd, QSocketNotifier::Read, this), m_taken(std::move(taken)) {
        connect(&m_notifier, &QSocketNotifier::activated, this, &Connection::read);
    }
    ~Connection() override { ::close(m_fd); }

private:
    void read() {
        char buffer[4096];
        while (true) {
            const ssize_t got = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (got > 0) {
                m_received.append(buffer, got);
                continue;
            }
            if (got < 0 && errno == EINTR) continue;
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
            finish(); // the other side closed, or the connection failed
            return;
        }
        QStringList arguments;
        switch (SingleInstance::readMessage(m_received, &arguments)) {
        case SingleInstance::Read::Incomplete:
            return;
        case SingleInstance::Read::Refused:
            finish();
            return;
        case SingleInstance::Read::Complete:
            break;
        }
        ::send(m_fd, &SingleInstance::kTaken, 1, MSG_NOSIGNAL);
        finish();
        if (m_taken) m_taken(arguments);
    }
    void finish() {
        m_notifier.setEnabled(false);
        deleteLater();
    }

    int m_fd;
    QSocketNotifier m_notifier;
    std::function<void(const QStringList&)> m_taken;
    QByteArray m_received;
};

} // namespace

struct SingleInstance::Server {
    int fd = -1;
    QByteArray path;
    // The socket file this copy made, so that only it is removed at the end (a later copy may have
    // replaced it).
    dev_t device = 0;
    ino_t inode = 0;
    QSocketNotifier* notifier = nullptr;
    ~Server() {
        delete notifier;
        struct stat now {};
        if (!path.isEmpty() && ::stat(path.constData(), &now) == 0 && now.st_dev == device &&
            now.st_ino == inode)
            ::unlink(path.constData());
        if (fd >= 0) ::close(fd);
    }
};

SingleInstance::HandOver SingleInstance::handOver(const QString& name, const QStringList& arguments,
                                                  int answerMs) {
    const std::optional<sockaddr_un> address = addressOf(socketPath(name));
    if (!address) return HandOver::NoneRunning;
    Descriptor socket{::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)};
    if (socket.fd < 0) return HandOver::NoneRunning;
    // A local connection is made or refused at once; the limit only covers a full backlog.
    setTimeout(socket.fd, SO_SNDTIMEO, 5000);
    if (::connect(socket.fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0)
        return HandOver::NoneRunning;
    // Taken only when the running copy says so. One that is busy (starting, importing) answers
    // when it gets to it; one that never answers still owns the store, so no second copy starts.
    setTimeout(socket.fd, SO_SNDTIMEO, answerMs);
    setTimeout(socket.fd, SO_RCVTIMEO, answerMs);
    const QByteArray message = encodeMessage(arguments);
    for (qsizetype sent = 0; sent < message.size();) {
        const ssize_t n = ::send(socket.fd, message.constData() + sent, message.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return HandOver::NoAnswer;
        sent += n;
    }
    char answer = 0;
    ssize_t got;
    do {
        got = ::recv(socket.fd, &answer, 1, 0);
    } while (got < 0 && errno == EINTR);
    return got == 1 && answer == kTaken ? HandOver::Taken : HandOver::NoAnswer;
}

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::listen(const QString& name, ArgumentsHandler handler) {
    m_handler = std::move(handler);
    const QByteArray path = socketPath(name);
    auto fail = [&](const char* what) {
        qWarning("[SingleInstance] Cannot listen on %s: %s: %s", path.constData(), what,
                 std::strerror(errno));
        return false;
    };
    if (!addressOf(path)) {
        errno = ENAMETOOLONG;
        return fail("path");
    }
    // Only this user may hand arguments over: the socket is made in a folder of its own that only
    // the user can enter, made readable by the user alone, then moved into place. The move also
    // replaces the socket a killed copy left behind (nobody answered on it: the caller asked first).
    QByteArray folder = path + ".XXXXXX";
    if (!::mkdtemp(folder.data())) return fail("folder");
    const QByteArray made = folder + "/socket";
    auto server = std::make_unique<Server>();
    server->fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    const sockaddr_un address = *addressOf(made);
    const bool bound = server->fd >= 0 &&
                       ::bind(server->fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                       ::chmod(made.constData(), S_IRUSR | S_IWUSR) == 0 && ::listen(server->fd, 16) == 0 &&
                       ::rename(made.constData(), path.constData()) == 0;
    const int error = errno;
    ::unlink(made.constData());
    ::rmdir(folder.constData());
    errno = error;
    if (!bound) return fail("socket");
    struct stat placed {};
    if (::stat(path.constData(), &placed) == 0) {
        server->device = placed.st_dev;
        server->inode = placed.st_ino;
    }
    server->path = path;
    server->notifier = new QSocketNotifier(server->fd, QSocketNotifier::Read);
    const int listening = server->fd;
    connect(server->notifier, &QSocketNotifier::activated, this, [this, listening] {
        while (true) {
            const int connection = ::accept4(listening, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (connection < 0) {
                if (errno == EINTR) continue;
                return;
            }
            new Connection(
                connection,
                [self = QPointer<SingleInstance>(this)](const QStringList& arguments) {
                    if (self && self->m_handler) self->m_handler(arguments);
                },
                this);
        }
    });
    m_server = std::move(server);
    return true;
}
