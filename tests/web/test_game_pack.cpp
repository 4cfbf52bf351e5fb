// Every page of the local game pack, as built beside the program, loaded in a real web page: it
// shows a picture within a second, reacts to keys and clicks, keeps something in its storage, has
// the pause functions and stands still while paused, resumes the round it saved after a reload,
// draws no text under 8 CSS px (English at 400×260, Chinese at 1280×720) and no screen text without
// contrast, stays inside its folder and the kit, logs no script error, and passes its own rule tests
// (games/<n>/rules.test.js). Every further mode a game offers is played too (English at 400×300).
//
// Environment: MOSSLIGHT_GAMES="10 25" checks only those games; MOSSLIGHT_GAME_TEXT_CONTRAST=warn
// only reports game text drawn with too little contrast against the scene, without failing;
// MOSSLIGHT_GAME_SHOTS=<folder> saves screenshots of every game at 400×260, 400×300 and 1280×720 (the round
// resumed after a reload too), and its icon; MOSSLIGHT_GAME_SHARD="i/k" (set by the build) checks every k-th
// game starting with the i-th.

#include "support/event_wait.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include <memory>
#include <utility>

namespace {

QString packPages() { return qEnvironmentVariable("MOSSLIGHT_BUILD_DIR") + QStringLiteral("/games/games/gamemore"); }
QString packIcons() { return qEnvironmentVariable("MOSSLIGHT_BUILD_DIR") + QStringLiteral("/games/gamemore"); }

// The scripts the launcher runs to pause and resume a game page.
const QString kPause = QStringLiteral(
    "(function() { if (window.__gamePaused) return; window.__gamePaused = true;"
    " if (typeof gamePause === 'function') gamePause(); else if (typeof pauseGame === 'function') pauseGame();"
    " else if (typeof pause === 'function') pause();"
    " document.dispatchEvent(new Event('visibilitychange')); document.dispatchEvent(new Event('blur')); })();");
const QString kResume = QStringLiteral(
    "(function() { if (!window.__gamePaused) return; window.__gamePaused = false;"
    " if (typeof gameResume === 'function') gameResume(); else if (typeof resumeGame === 'function') resumeGame();"
    " else if (typeof resume === 'function') resume();"
    " document.dispatchEvent(new Event('visibilitychange')); document.dispatchEvent(new Event('focus')); })();");
// Counts the page's animation frames and timer calls, installed before any script of the page.
const QString kActivityHook = QStringLiteral(
    "(function () { var c = window.__packActivity = {frames: 0, timers: 0};"
    " var raf = window.requestAnimationFrame;"
    " window.requestAnimationFrame = function (cb) { return raf.call(window, function (t) { c.frames++; return cb(t); }); };"
    " ['setTimeout', 'setInterval'].forEach(function (name) { var original = window[name];"
    "   window[name] = function (cb) { var args = Array.prototype.slice.call(arguments);"
    "     if (typeof cb === 'function') args[0] = function () { c.timers++; return cb.apply(this, arguments); };"
    "     return original.apply(window, args); }; });"
    "})();");
const QString kActivity = QStringLiteral("window.__packActivity ? __packActivity.frames + ' frames, ' + __packActivity.timers + ' timers' : ''");
const QString kStorage = QStringLiteral(
    "(function() { var d = {}; for (var i = 0; i < localStorage.length; i++) {"
    " var k = localStorage.key(i); d[k] = localStorage.getItem(k); } return JSON.stringify(d); })()");

// Lets a page load its own folder and the kit; records (and blocks) every other request.
class RequestFence : public QWebEngineUrlRequestInterceptor {
public:
    RequestFence(QString kitDir, QObject* parent) : QWebEngineUrlRequestInterceptor(parent), m_kitDir(kitDir + u'/') {}
    void setGame(const QString& gameDir) {
        QMutexLocker lock(&m_mutex);
        m_gameDir = gameDir + u'/';
    }
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        const QUrl url = info.requestUrl();
        const QString scheme = url.scheme();
        if (scheme == QStringLiteral("data") || scheme == QStringLiteral("blob")) return;
        QMutexLocker lock(&m_mutex);
        if (url.isLocalFile()) {
            const QString path = QDir::cleanPath(url.toLocalFile());
            if (path.startsWith(m_gameDir) || path.startsWith(m_kitDir)) return;
        }
        info.block(true);
        m_outside << url.toString();
    }
    QStringList takeOutside() {
        QMutexLocker lock(&m_mutex);
        return std::exchange(m_outside, {});
    }

private:
    QString m_gameDir, m_kitDir;
    QMutex m_mutex;
    QStringList m_outside;
};

// A page that keeps the script errors it logs.
class CheckedPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;
    QStringList errors;

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                  const QString& source) override {
        if (level == ErrorMessageLevel)
            errors << QStringLiteral("%1 (%2:%3)").arg(message, QFileInfo(source).fileName()).arg(line);
    }
};

QVariant evaluate(QWebEnginePage* page, const QString& script) {
    // The answer may come after the wait gave up: it then lands in this shared slot, never in a
    // frame that is gone.
    struct Answer {
        QVariant value;
        bool done = false;
    };
    const auto answer = std::make_shared<Answer>();
    page->runJavaScript(script, [answer](const QVariant& value) {
        answer->value = value;
        answer->done = true;
    });
    // A page answers at once; a busy machine can hold the answer back for seconds.
    if (!testwait::until([&] { return answer->done; }, 20000))
        qWarning("script did not answer: %s", qPrintable(script.left(60)));
    return answer->value;
}

QImage picture(QWebEngineView& view) { return view.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Blank: (nearly) every pixel has the same colour.
bool blank(const QImage& image) {
    if (image.isNull()) return true;
    const QImage small = image.scaled(160, 90, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QHash<QRgb, int> counts;
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x) ++counts[small.pixel(x, y)];
    int most = 0;
    for (const int count : std::as_const(counts)) most = std::max(most, count);
    return most >= 0.995 * small.width() * small.height();
}

QList<int> selectedGames() {
    QList<int> games;
    const QDir dir(packPages());
    static const QRegularExpression number(QStringLiteral("^[0-9]+$"));
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (number.match(name).hasMatch() && dir.exists(name + QStringLiteral("/index.html"))) games << name.toInt();
    std::sort(games.begin(), games.end());
    const QString only = qEnvironmentVariable("MOSSLIGHT_GAMES").trimmed();
    if (!only.isEmpty()) {
        QList<int> wanted;
        for (const QString& n : only.split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts))
            if (games.contains(n.toInt())) wanted << n.toInt();
        games = wanted;
    }
    const QStringList shard = qEnvironmentVariable("MOSSLIGHT_GAME_SHARD").split(u'/');
    if (shard.size() == 2 && shard[1].toInt() > 0) {
        const int index = shard[0].toInt() - 1, count = shard[1].toInt();
        QList<int> mine;
        for (int i = 0; i < games.size(); ++i)
            if (i % count == index) mine << games[i];
        return mine;
    }
    return games;
}

} // namespace

class TestGamePack : public QObject {
    Q_OBJECT

    struct Run {
        QString lang;
        QSize size;
        bool fullChecks; // rule tests and the pause check
    };

    // One page, profile and window serve every run: a page of the same folder tree loads in the
    // renderer that is already running. Storage is emptied after each run.
    QWebEngineProfile* m_profile = nullptr;
    RequestFence* m_fence = nullptr;
    CheckedPage* m_page = nullptr;
    std::unique_ptr<QWebEngineView> m_view;

    // Loads game n in the run's language and size; false (with the problem) when it did not load.
    bool open(int n, const Run& run, const QString& tag, QStringList& problems) {
        const QString gameDir = packPages() + u'/' + QString::number(n);
        m_fence->setGame(gameDir);
        m_page->errors.clear();
        QWebEngineScript language;
        language.setName(QStringLiteral("language"));
        language.setInjectionPoint(QWebEngineScript::DocumentCreation);
        language.setWorldId(QWebEngineScript::MainWorld);
        language.setSourceCode(QStringLiteral("Object.defineProperty(Navigator.prototype, 'language', "
                                              "{get: function () { return '%1'; }});")
                                   .arg(run.lang == QStringLiteral("zh") ? QStringLiteral("zh-CN") : QStringLiteral("en-US")));
        for (const QWebEngineScript& old : m_page->scripts().find(QStringLiteral("language")))
            m_page->scripts().remove(old);
        m_page->scripts().insert(language);
        m_view->resize(run.size);

        QSignalSpy loaded(m_page, &QWebEnginePage::loadFinished);
        m_page->load(QUrl::fromLocalFile(gameDir + QStringLiteral("/index.html")));
        if (!testwait::until([&] { return !loaded.isEmpty(); }, 60000) || !loaded.first().first().toBool()) {
            problems << tag + (loaded.isEmpty() ? QStringLiteral("the page did not finish loading")
                                                : QStringLiteral("the page failed to load"));
            return false;
        }
        return true;
    }
    // Ends a run: stopped first (no frame or timer runs after the launcher's pause), so that the
    // game cannot save its round again between the clearing and the next run's load.
    void close(const QString& tag, QStringList& problems) {
        evaluate(m_page, kPause + QStringLiteral("; localStorage.clear(); sessionStorage.clear(); true"));
        problems << prefixed(tag, m_page->errors);
        m_page->errors.clear();
        for (const QString& url : m_fence->takeOutside())
            problems << tag + QStringLiteral("requested outside its folder: ") + url;
    }

    // Loads game n once and checks it; returns the problems found.
    QStringList check(int n, const Run& run) {
        QStringList problems;
        const QString tag =
            QStringLiteral("[%1 %2×%3] ").arg(run.lang).arg(run.size.width()).arg(run.size.height());
        if (open(n, run, tag, problems)) exercise(n, run, *m_view, m_page, tag, problems);
        close(tag, problems);
        return problems;
    }

    // The runs above play the mode a game opens with. Every further mode of the game's start
    // screen is started in turn on one page (English at 400×300, where a mode's small text shows)
    // and played with the same input: no script error, no text under the floor, no screen text
    // without contrast, in any mode.
    QStringList checkModes(int n) {
        QStringList problems;
        const Run run{QStringLiteral("en"), QSize(400, 300), false};
        const QString base = QStringLiteral("[en 400×300 mode %1] ");
        if (!open(n, run, base.arg(QStringLiteral("?")), problems)) {
            close(base.arg(QStringLiteral("?")), problems);
            return problems;
        }
        (void)testwait::until(
            [&] { return evaluate(m_page, QStringLiteral("!!(window.Kit && Kit.current)")) == true; }, 2000);
        // The modes other than the one the page opened with.
        const QStringList modes = jsonStrings(
            evaluate(m_page,
                     QStringLiteral(
                         "(function () { var g = window.Kit && Kit.current, list = g && g.o.modes || [];"
                         " return JSON.stringify(list.map(function (m) { return String(m.id); })"
                         ".filter(function (id) { return id !== String(g.mode); })); })()"))
                .toString());
        for (const QString& mode : modes) {
            const QString tag = base.arg(mode);
            const QString started =
                QStringLiteral("(function () { var g = Kit.current, m = (g.o.modes || []).filter(function "
                               "(m) { return String(m.id) === %1; })[0];"
                               " if (!m) return false; if (Kit.paused) g.resume(); Kit.textReport(true); "
                               "g.start(m.id); return g.state === 'play'; })()")
                    .arg(QString::fromUtf8(QJsonDocument(QJsonArray{mode}).toJson(QJsonDocument::Compact))
                             .mid(1)
                             .chopped(1));
            if (evaluate(m_page, started) != true) {
                problems << tag + QStringLiteral("did not start the mode");
            } else {
                play(*m_view);
                testwait::pause(150); // the last input drawn
                checkText(m_page, tag, problems);
            }
            problems << prefixed(tag, m_page->errors);
            m_page->errors.clear();
        }
        close(base.arg(QStringLiteral("?")), problems);
        return problems;
    }
    static QStringList jsonStrings(const QString& json) {
        QStringList out;
        for (const QJsonValue& v : QJsonDocument::fromJson(json.toUtf8()).array())
            out << v.toString();
        return out;
    }

    static QStringList prefixed(const QString& tag, const QStringList& list) {
        QStringList out;
        for (const QString& s : list) out << tag + QStringLiteral("script error: ") + s;
        return out;
    }

    void exercise(int n, const Run& run, QWebEngineView& view, QWebEnginePage* page, const QString& tag,
                  QStringList& problems) {
        const QString shots = qEnvironmentVariable("MOSSLIGHT_GAME_SHOTS");
        const QString shotName = QStringLiteral("%1/%2-%3x%4-%5-").arg(shots).arg(n).arg(run.size.width())
                                     .arg(run.size.height()).arg(run.lang);
        // Within a second the page shows a picture of more than one colour.
        QImage start;
        if (!testwait::until([&] { return !blank(start = picture(view)); }, 1000)) {
            problems << tag + QStringLiteral("blank or one colour a second after loading");
        }
        if (!shots.isEmpty()) start.save(shotName + QStringLiteral("start.png"));
        if (evaluate(page, QStringLiteral("typeof gamePause === 'function' && typeof gameResume === 'function'")) != true)
            problems << tag + QStringLiteral("gamePause/gameResume missing");

        if (run.fullChecks) runRuleTests(n, page, tag, problems);

        const QString before = evaluate(page, kStorage).toString();
        play(view);
        const bool reacted = testwait::until(
            [&] { return picture(view) != start || evaluate(page, kStorage).toString() != before; }, 8000);
        if (!reacted) problems << tag + QStringLiteral("neither picture nor storage changed after keys and clicks");
        const bool keeps = testwait::until(
            [&] { return evaluate(page, QStringLiteral("localStorage.length")).toInt() > 0; }, 1000);
        if (!keeps) problems << tag + QStringLiteral("wrote no localStorage key after play");
        if (!shots.isEmpty()) picture(view).save(shotName + QStringLiteral("play.png"));

        checkText(page, tag, problems);

        if (run.fullChecks) {
            // Paused, nothing runs: no animation frame, no timer. (Frames and timers already due
            // when the pause comes may still run; give them a moment first.)
            evaluate(page, kPause);
            testwait::pause(150);
            const QString before = evaluate(page, kActivity).toString();
            testwait::pause(500); // frames and timers of a running game would have come
            const QString after = evaluate(page, kActivity).toString();
            if (before.isEmpty() || before != after)
                problems << tag + QStringLiteral("keeps running while paused (frames, timers: %1 → %2)").arg(before, after);
            evaluate(page, kResume);
        }

        // A round in progress comes back after the page starts again (the launcher restarted):
        // the game's restore takes what its saveRound wrote, without a script error.
        if (evaluate(page, QStringLiteral("!!(window.Kit && Kit.current && localStorage.getItem(Kit.current.id + '.round'))")) == true) {
            QSignalSpy loaded(page, &QWebEnginePage::loadFinished);
            page->triggerAction(QWebEnginePage::Reload);
            if (!testwait::until([&] { return !loaded.isEmpty(); }, 60000)) {
                problems << tag + QStringLiteral("did not load again with its round");
                return;
            }
            (void)testwait::until([&] { return evaluate(page, QStringLiteral("!!(window.Kit && Kit.current)")) == true; }, 2000);
            testwait::pause(200);
            if (evaluate(page, QStringLiteral("Kit.current.state")).toString() != QStringLiteral("play"))
                problems << tag + QStringLiteral("did not resume the round it saved");
            // With no input, the restored round stands still: a game with a clock or moving things
            // waits on the continue screen (resumePaused), a turn-based one has nothing that moves
            // (or says resumePaused: false, where only its scenery stirs).
            const QImage first = picture(view);
            testwait::pause(900);
            if (picture(view) != first && evaluate(page, QStringLiteral("Kit.paused || Kit.current.o.resumePaused === false")) != true)
                problems << tag + QStringLiteral("the resumed round moves on before the player is back (resumePaused)");
            if (!shots.isEmpty()) picture(view).save(shotName + QStringLiteral("resume.png"));
            checkText(page, tag, problems);
        }
    }

    // Every text drawn so far keeps the floor size, and the kit's screens read on their panels.
    static void checkText(QWebEnginePage* page, const QString& tag, QStringList& problems) {
        const QJsonObject text = QJsonDocument::fromJson(
            evaluate(page, QStringLiteral("window.Kit && Kit.textReport ? JSON.stringify(Kit.textReport()) : '{}'")).toString().toUtf8()).object();
        const QJsonValue smallest = text.value(QStringLiteral("smallest")), contrast = text.value(QStringLiteral("contrast"));
        if (smallest.isDouble() && smallest.toDouble() < 8.0)
            problems << tag + QStringLiteral("text drawn at %1 CSS px (under 8): \"%2\"")
                                  .arg(smallest.toDouble()).arg(text.value(QStringLiteral("smallestText")).toString());
        if (contrast.isDouble() && contrast.toDouble() < 4.5)
            problems << tag + QStringLiteral("screen text with contrast %1 (under 4.5) against its panel: \"%2\"")
                                  .arg(contrast.toDouble()).arg(text.value(QStringLiteral("contrastText")).toString());
        const QJsonValue drawn = text.value(QStringLiteral("textContrast"));
        if (drawn.isDouble() && drawn.toDouble() < 4.5) {
            const QString problem =
                tag +
                QStringLiteral("game text with contrast %1 (under 4.5) against the scene beneath it: \"%2\"")
                    .arg(drawn.toDouble())
                    .arg(text.value(QStringLiteral("textContrastText")).toString());
            // MOSSLIGHT_GAME_TEXT_CONTRAST=warn reports these without failing.
            if (qEnvironmentVariable("MOSSLIGHT_GAME_TEXT_CONTRAST") == QStringLiteral("warn"))
                qWarning("%s", qPrintable(problem));
            else
                problems << problem;
        }
    }

    // Space, Enter, the arrows and W A S D (each held briefly), clicks over the game area and a
    // drag across it, sent to the view as real input.
    static void play(QWebEngineView& view) {
        QWidget* target = view.focusProxy() ? view.focusProxy() : &view;
        target->setFocus();
        const QSize size = view.size();
        const QPoint middle(size.width() / 2, size.height() / 2);
        click(target, middle);
        const Qt::Key keys[] = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Left, Qt::Key_Up, Qt::Key_Right,
                                Qt::Key_Down, Qt::Key_W, Qt::Key_A, Qt::Key_S, Qt::Key_D};
        for (const Qt::Key key : keys) {
            QTest::keyPress(target, key);
            testwait::pause(25); // held for a frame or two
            QTest::keyRelease(target, key);
            testwait::pause(10);
        }
        for (int row = 1; row <= 3; ++row)
            for (int col = 1; col <= 3; ++col)
                click(target, QPoint(size.width() * (2 * col - 1) / 6, size.height() * 0.85 * (2 * row - 1) / 6));
        drag(target, QPoint(size.width() / 4, size.height() / 2), QPoint(size.width() * 3 / 4, size.height() / 2));
        drag(target, QPoint(size.width() / 2, size.height() / 4), QPoint(size.width() / 2, size.height() * 3 / 5));
    }
    static void mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, target->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
    }
    static void click(QWidget* target, QPoint at) {
        mouse(target, QEvent::MouseMove, at, Qt::NoButton);
        mouse(target, QEvent::MouseButtonPress, at, Qt::LeftButton);
        testwait::pause(25);
        mouse(target, QEvent::MouseButtonRelease, at, Qt::NoButton);
        testwait::pause(10);
    }
    static void drag(QWidget* target, QPoint from, QPoint to) {
        mouse(target, QEvent::MouseMove, from, Qt::NoButton);
        mouse(target, QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (int step = 1; step <= 6; ++step) {
            testwait::pause(16);
            mouse(target, QEvent::MouseMove, from + (to - from) * step / 6, Qt::LeftButton);
        }
        mouse(target, QEvent::MouseButtonRelease, to, Qt::NoButton);
        testwait::pause(30);
    }

    static void runRuleTests(int n, QWebEnginePage* page, const QString& tag, QStringList& problems) {
        QFile file(qEnvironmentVariable("MOSSLIGHT_SOURCE_DIR") + QStringLiteral("/games/%1/rules.test.js").arg(n));
        if (!file.open(QIODevice::ReadOnly)) return;
        const QString script = QString::fromUtf8(file.readAll()) +
                               QStringLiteral("\n;JSON.stringify(Kit.runTests());");
        const QVariant result = evaluate(page, script);
        const QJsonObject outcome = QJsonDocument::fromJson(result.toString().toUtf8()).object();
        if (outcome.isEmpty()) {
            problems << tag + QStringLiteral("rules.test.js did not run (a script error in it?)");
            return;
        }
        for (const QJsonValue& failure : outcome.value(QStringLiteral("failed")).toArray())
            problems << tag + QStringLiteral("rule test '%1' failed: %2")
                                  .arg(failure[QStringLiteral("name")].toString(), failure[QStringLiteral("message")].toString());
        if (outcome.value(QStringLiteral("passed")).toInt() == 0 && problems.isEmpty())
            problems << tag + QStringLiteral("rules.test.js holds no test");
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(QDir(packPages()).exists(QStringLiteral("kit/kit.js")), "the pack is not built (no kit)");
        if (selectedGames().isEmpty()) QSKIP("no game in this half of the pack");
        m_profile = new QWebEngineProfile(this); // off the record
        m_fence = new RequestFence(packPages() + QStringLiteral("/kit"), m_profile);
        m_profile->setUrlRequestInterceptor(m_fence);
        m_page = new CheckedPage(m_profile);
        QWebEngineScript activity;
        activity.setName(QStringLiteral("activity"));
        activity.setInjectionPoint(QWebEngineScript::DocumentCreation);
        activity.setWorldId(QWebEngineScript::MainWorld);
        // The kit measures the contrast of game text against the scene only when asked to (it
        // reads pixels back).
        activity.setSourceCode(kActivityHook + QStringLiteral("window.kitTextContrast = true;"));
        m_page->scripts().insert(activity);
        m_view = std::make_unique<QWebEngineView>();
        m_view->setPage(m_page);
        m_view->resize(1280, 720);
        m_view->show();
        // The web engine's first start takes long on a busy machine: start it before the games.
        QSignalSpy loaded(m_page, &QWebEnginePage::loadFinished);
        m_page->setHtml(QStringLiteral("<p>warm</p>"));
        WAIT_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 60000);
    }
    void cleanupTestCase() {
        if (m_view) m_view->setPage(nullptr);
        delete m_page;
        m_view.reset();
        delete m_profile;
        if (!qEnvironmentVariableIsEmpty("MOSSLIGHT_GAME_SHOTS"))
            QDir().mkpath(qEnvironmentVariable("MOSSLIGHT_GAME_SHOTS"));
    }

    void page_data() {
        QTest::addColumn<int>("n");
        for (const int n : selectedGames()) QTest::newRow(qPrintable(QStringLiteral("game %1").arg(n))) << n;
    }
    void page() {
        QFETCH(int, n);
        QStringList problems;
        const bool shots = !qEnvironmentVariableIsEmpty("MOSSLIGHT_GAME_SHOTS");
        // Chinese at the usual size with every check; English in the smallest window.
        problems << check(n, {QStringLiteral("en"), QSize(400, 260), false});
        problems << check(n, {QStringLiteral("zh"), QSize(1280, 720), true});
        problems << checkModes(n);
        if (shots) {
            problems << check(n, {QStringLiteral("en"), QSize(400, 300), false});
            problems << check(n, {QStringLiteral("en"), QSize(1280, 720), false});
            problems << check(n, {QStringLiteral("zh"), QSize(400, 300), false});
            const QString dir = qEnvironmentVariable("MOSSLIGHT_GAME_SHOTS");
            const QImage icon(packIcons() + QStringLiteral("/%1/icon.png").arg(n));
            icon.save(QStringLiteral("%1/%2-icon.png").arg(dir).arg(n));
            icon.scaled(34, 34, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                .save(QStringLiteral("%1/%2-icon34.png").arg(dir).arg(n));
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }
};

QTEST_MAIN(TestGamePack)
#include "test_game_pack.moc"
