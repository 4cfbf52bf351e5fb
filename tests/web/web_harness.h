#pragma once

// Helpers of the web tests: fixture pages, a game page opened on the TestApp window, the result of a
// script on the page, and a small HTTP server on 127.0.0.1 standing in for an outside site.

#include "common/detached_task.h"
#include "player/web/game_web_view.h"
#include "shell/home_controller.h"
#include "shell/main_window.h"
#include "support/event_wait.h"
#include "support/test_app.h"

#include <QDir>
#include <QStackedWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QWebEnginePage>

inline QUrl webFixture(const QString& name) {
    return QUrl::fromLocalFile(
        QDir(qEnvironmentVariable("MOSSLIGHT_FIXTURES")).filePath(QStringLiteral("web/") + name));
}

// The running game's web view, as the module built it.
inline GameWebView* gameWebView(const HomePageState* state) {
    return qobject_cast<GameWebView*>(state->webViewController.data());
}

// Shows the game page for `gameId` at `url` in the window's body, the way a launch does.
inline QPointer<GameWebView> openGamePage(TestApp& app, const QString& gameId, const QUrl& url) {
    HomePageState* state = app.state;
    state->currentGameId = gameId;
    state->currentGameUrl = url.toString();
    state->isPlaying = true;
    state->isGameLoading = true;
    state->isGamePaused = false;
    state->setState();
    auto* view = app.find<GameWebView>(GameWebView::keyFor(gameId));
    if (!view) {
        view = qobject_cast<GameWebView*>(state->buildGameWebView(app.window->body()));
        app.window->body()->addWidget(view);
        app.window->body()->setCurrentWidget(view);
    }
    return view;
}

// Closes the game page the way the back action does, releasing the view.
inline void closeGamePage(TestApp& app, QPointer<GameWebView> view) {
    app.state->isPlaying = false;
    app.state->currentGameUrl.reset();
    app.state->setState();
    delete view.data();
}

// Runs a coroutine of the controller to its end.
inline void finish(QCoro::Task<> task, int timeoutMs = 15000) {
    bool done = false;
    startTask([](QCoro::Task<> inner, bool* flag) -> QCoro::Task<> {
        co_await std::move(inner);
        *flag = true;
    }(std::move(task), &done));
    WAIT_VERIFY_WITH_TIMEOUT(done, timeoutMs);
}

// Runs `script` on the page and waits for its value.
inline QVariant pageValue(QWebEnginePage* page, const QString& script) {
    QVariant result;
    bool done = false;
    page->runJavaScript(script, [&](const QVariant& value) {
        result = value;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 5000))
        QTest::qFail(qPrintable(QStringLiteral("the page did not answer: ") + script), __FILE__, __LINE__);
    return result;
}

// Answers every request with a small page titled by its path and query; counts the requests.
class TinyHttpServer : public QTcpServer {
public:
    TinyHttpServer() {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    const QByteArray request = socket->readAll();
                    const QByteArray target = request.split(' ').value(1);
                    requests.append(QString::fromUtf8(target));
                    const QByteArray body = "<!DOCTYPE html><html><head><title>outside " + target +
                                            "</title></head><body>outside</body></html>";
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n"
                                  "Content-Length: " +
                                  QByteArray::number(body.size()) + "\r\n\r\n" + body);
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        listen(QHostAddress::LocalHost);
    }
    QString address(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path);
    }
    QStringList requests;
};
