// The local game pack's files: the sources of every game and of the kit use nothing a page from a
// file:// address must not use, every game built has its icon (256×256, several colours, no
// embedded colour profile), and every game declares its controls for game pads and touch screens
// in a controls.json the launcher can read.

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

namespace {

// Turns source text, JSON and PNG bytes into lists of problem messages, and fails a test when a
// list is not what it expects. The helpers of the unnamed namespace do the checking and know
// nothing of Qt Test; the slots of the class feed them either fixed samples, which test the
// checkers themselves, or the pack's real files. packFolders() decides which folders the real-file
// slots visit. Messages are gathered over the folders before the verdict, so one run can report
// several faults. Nothing is kept between slots: the only outside input is two environment
// variables, which must be set before the run, and the files below them.
QString sourceDir() {
    return qEnvironmentVariable("MOSSLIGHT_SOURCE_DIR");
}
// Only the icon check needs the build folder; the other checks read the sources. An unset variable
// gives an empty string, and the icon path would then begin at /games.
QString buildDir() {
    return qEnvironmentVariable("MOSSLIGHT_BUILD_DIR");
}

// Script text with its comments blanked out; strings and template texts stay, so an address in a
// string is still seen. (Regular-expression literals are read as code, which is good enough for
// the checks below.)
QString withoutScriptComments(const QString& code) {
    // The copy is overwritten in place and never changes length. Newlines survive in each state,
    // so an offset or a line number found in the result also holds for the original text;
    // forbiddenUses() and withoutPageComments() both depend on this.
    QString out = code;
    enum { Code, Single, Double, Template, Line, Block } state = Code;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out[i];
        // At the last character there is no next one, and a null QChar stands in for it, so a
        // final slash or star opens or closes nothing.
        const QChar next = i + 1 < out.size() ? out[i + 1] : QChar();
        switch (state) {
        case Code:
            if (c == u'\'')
                state = Single;
            else if (c == u'"')
                state = Double;
            else if (c == u'`')
                state = Template;
            else if (c == u'/' && next == u'/')
                state = Line, out[i] = u' ';
            else if (c == u'/' && next == u'*')
                state = Block, out[i] = u' ', out[++i] = u' ';
            break;
        case Single:
        case Double:
        case Template:
            // A backslash hides the character after it, so \' does not end the string. Skipping
            // also covers a backslash before a newline, which continues a string on the next line
            // and must not trigger the resync below. Only a template may hold a bare newline.
            if (c == u'\\')
                ++i;
            else if ((state == Single && c == u'\'') || (state == Double && c == u'"') ||
                     (state == Template && c == u'`'))
                state = Code;
            else if (c == u'\n' && state != Template)
                state = Code; // unterminated: resync
            break;
        // The newline ends the comment and is itself kept, which keeps the line count right.
        case Line:
            if (c == u'\n')
                state = Code;
            else
                out[i] = u' ';
            break;
        case Block:
            // Both characters of the closing mark are blanked and skipped together; otherwise its
            // slash would be read again as code and could pair with a following slash or star.
            if (c == u'*' && next == u'/')
                state = Code, out[i] = u' ', out[++i] = u' ';
            else if (c != u'\n')
                out[i] = u' ';
            break;
        }
    }
    return out;
}

// Page text with HTML comments blanked out and the comments of its inline scripts too.
QString withoutPageComments(const QString& html) {
    QString out = html;
    // The lazy match ends at the first closing mark, so text between two comments is kept, and the
    // dot has to match newlines for comments of several lines.
    static const QRegularExpression comment(QStringLiteral("<!--.*?-->"),
                                            QRegularExpression::DotMatchesEverythingOption);
    // The matches come from html while the blanks go into out. Each character is replaced by one
    // space, so the offsets agree in both.
    for (auto it = comment.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        for (qsizetype i = m.capturedStart(); i < m.capturedEnd(); ++i)
            if (out[i] != u'\n') out[i] = u' ';
    }
    // Three groups separate the opening tag, the body and the closing tag. Only the body is
    // rewritten, so attributes such as type="module" or an address in src stay visible to the
    // rules.
    static const QRegularExpression script(QStringLiteral("(<script[^>]*>)(.*?)(</script>)"),
                                           QRegularExpression::DotMatchesEverythingOption |
                                               QRegularExpression::CaseInsensitiveOption);
    // This pass runs on out, after the page comments are gone, so a script inside a page comment
    // is no longer found as one.
    for (auto it = script.globalMatch(out); it.hasNext();) {
        const auto m = it.next();
        // Replacing while iterating works because withoutScriptComments() returns as many
        // characters as it is given: the offsets of later matches do not shift.
        out.replace(m.capturedStart(2), m.capturedLength(2), withoutScriptComments(m.captured(2)));
    }
    return out;
}

// What a page of the pack must not contain, outside comments: a web address (a page runs offline),
// a module script, a request for a file or an address, text run as code, a script dialog.
QStringList forbiddenUses(const QString& fileName, const QString& text) {
    const bool page = fileName.endsWith(QStringLiteral(".html"), Qt::CaseInsensitive);
    const QString code = page ? withoutPageComments(text) : withoutScriptComments(text);
    // The patterns are compiled once, on the first call. The word boundary lets prefetch( pass but
    // still finds window.fetch(. The dialog rule needs more: the character before the name must
    // not be a word character, a dollar sign or a dot, so dialog.confirm() passes, while the
    // optional window. prefix makes window.confirm( match from the w on.
    static const QList<std::pair<QRegularExpression, QString>> rules = {
        {QRegularExpression(QStringLiteral("https?://"), QRegularExpression::CaseInsensitiveOption),
         QStringLiteral("web address")},
        {QRegularExpression(QStringLiteral("type\\s*=\\s*[\"']?module"),
                            QRegularExpression::CaseInsensitiveOption),
         QStringLiteral("module script")},
        {QRegularExpression(QStringLiteral("\\bfetch\\s*\\(")), QStringLiteral("fetch(")},
        {QRegularExpression(QStringLiteral("\\bXMLHttpRequest\\b")), QStringLiteral("XMLHttpRequest")},
        {QRegularExpression(QStringLiteral("\\beval\\s*\\(")), QStringLiteral("eval(")},
        {QRegularExpression(QStringLiteral("\\bnew\\s+Function\\s*\\(")), QStringLiteral("new Function(")},
        {QRegularExpression(QStringLiteral("(?<![\\w$.])(?:window\\.)?(alert|confirm|prompt)\\s*\\(")),
         QStringLiteral("script dialog")},
    };
    QStringList found;
    // Results are grouped by rule and only then by position, so the line numbers in the list need
    // not ascend.
    for (const auto& [pattern, what] : rules) {
        for (auto it = pattern.globalMatch(code); it.hasNext();) {
            const auto m = it.next();
            const int line = int(code.left(m.capturedStart()).count(u'\n')) + 1;
            found << QStringLiteral("%1:%2: %3").arg(fileName).arg(line).arg(what);
        }
    }
    return found;
}

// The folders of the pack's sources that hold a game (named by its number) or the kit.
QStringList packFolders() {
    // If the games folder is absent the list comes back empty, which sourcesUseNothingForbidden()
    // reports as a missing kit.
    QDir games(sourceDir() + QStringLiteral("/games"));
    QStringList folders;
    for (const QString& name : games.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        static const QRegularExpression number(QStringLiteral("^[0-9]+$"));
        // The kit is taken by its name alone, while a numbered folder counts as a game only once
        // it has an index.html. Other folders are passed over without a message.
        if (name == QStringLiteral("kit") ||
            (number.match(name).hasMatch() && games.exists(name + QStringLiteral("/index.html"))))
            folders << name;
    }
    return folders;
}

// What is wrong with a game's controls declaration (games/<n>/controls.json): which key each pad
// button presses, whether the game is played by pointer, whether it reads pads itself, and its
// on-screen keys for touch screens. Empty when the launcher can use it as it is.
QStringList controlsProblems(const QByteArray& json) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    // Without a parsed object there is nothing further to check, so this fault and the next one
    // are returned alone. From there on, faults are collected.
    if (error.error != QJsonParseError::NoError) return {QStringLiteral("not JSON: ") + error.errorString()};
    if (!doc.isObject()) return {QStringLiteral("not a JSON object")};
    const QJsonObject root = doc.object();
    // The order of the messages is part of what the tests compare: unknown entries, pad, pointer,
    // readsPads, the touch keys by index, and last the complaint that nothing is declared.
    QStringList problems;
    static const QStringList known = {QStringLiteral("pad"), QStringLiteral("pointer"),
                                      QStringLiteral("readsPads"), QStringLiteral("touch")};
    for (const QString& key : root.keys())
        if (!known.contains(key)) problems << QStringLiteral("unknown entry \"%1\"").arg(key);
    // A key as the page's KeyboardEvent.key, one of those the launcher presses (the named keys,
    // lower-case letters, digits: see app/tools/key_names.cpp); Escape is the launcher's back key.
    auto keyProblem = [](const QJsonValue& v, const QString& where) -> QString {
        static const QStringList named = {QStringLiteral("ArrowUp"),   QStringLiteral("ArrowDown"),
                                          QStringLiteral("ArrowLeft"), QStringLiteral("ArrowRight"),
                                          QStringLiteral(" "),         QStringLiteral("Enter"),
                                          QStringLiteral("Shift"),     QStringLiteral("Control"),
                                          QStringLiteral("Tab"),       QStringLiteral("Backspace")};
        static const QRegularExpression plain(QStringLiteral("^[a-z0-9]$"));
        // A missing entry arrives here as an undefined value, which is not a string, so an absent
        // key and a number such as 32 get the same message.
        if (!v.isString() || v.toString().isEmpty())
            return where + QStringLiteral(": the key is not a key name");
        const QString key = v.toString();
        // Escape is not among the named keys and would be refused below anyway; testing it first
        // gives the message its real reason.
        if (key == QStringLiteral("Escape"))
            return where + QStringLiteral(": Escape is the launcher's back key");
        // The comparison respects case: ArrowUP and A are both refused, ArrowUp and a are
        // accepted.
        if (!named.contains(key) && !plain.match(key).hasMatch())
            return where +
                   QStringLiteral(": the launcher cannot press \"%1\" (a named key, a-z or 0-9)").arg(key);
        return {};
    };
    // Becomes true when one of the four entries offers a way to play. It looks at presence, not
    // correctness, so a faulty button or touch key is reported once and not also as nothing
    // declared.
    bool declares = false;
    // An absent pad is allowed, a pad of the wrong type is not. In the second case toObject()
    // gives an empty map, and the loops below simply do nothing.
    if (root.contains(QStringLiteral("pad"))) {
        static const QStringList buttons = {
            QStringLiteral("up"),    QStringLiteral("down"), QStringLiteral("left"), QStringLiteral("right"),
            QStringLiteral("a"),     QStringLiteral("b"),    QStringLiteral("x"),    QStringLiteral("y"),
            QStringLiteral("lb"),    QStringLiteral("rb"),   QStringLiteral("lt"),   QStringLiteral("rt"),
            QStringLiteral("start"), QStringLiteral("back")};
        const QJsonValue pad = root.value(QStringLiteral("pad"));
        if (!pad.isObject()) problems << QStringLiteral("pad is not an object");
        const QJsonObject buttonsMap = pad.toObject();
        for (auto it = buttonsMap.begin(); it != buttonsMap.end(); ++it) {
            // The button name and the key it presses are judged separately, so one entry can give
            // two messages.
            if (!buttons.contains(it.key()))
                problems << QStringLiteral("pad: no button \"%1\"").arg(it.key());
            if (const QString p = keyProblem(it.value(), QStringLiteral("pad.") + it.key()); !p.isEmpty())
                problems << p;
        }
        declares = declares || !buttonsMap.isEmpty();
        // The kit's start and game-over screens go on with Space or Enter: a game played by keys
        // gives a pad a button for one of them, or a pad player could never start it.
        bool starts = false;
        // Values are compared as JSON values, type included, so the number 32 is not taken for a
        // space.
        for (auto it = buttonsMap.begin(); it != buttonsMap.end(); ++it)
            starts = starts || it.value() == QJsonValue(QStringLiteral(" ")) ||
                     it.value() == QJsonValue(QStringLiteral("Enter"));
        // Reported only while no other problem is known, so a mistyped key is not followed by a
        // second message about the missing start. A pad of up, down and start on p fails here;
        // start on p together with pointer true passes, and an empty pad is left to the final
        // check.
        if (problems.isEmpty() && !starts && !root.value(QStringLiteral("pointer")).toBool() &&
            !buttonsMap.isEmpty())
            problems << QStringLiteral("pad: no button presses Space or Enter, which start the game");
    }
    for (const QString& flag : {QStringLiteral("pointer"), QStringLiteral("readsPads")})
        if (root.contains(flag) && !root.value(flag).isBool())
            problems << flag + QStringLiteral(" is not true or false");
    // toBool() gives false for a value that is not a boolean, so "pointer": "yes" is reported
    // above and does not count as a declaration.
    declares = declares || root.value(QStringLiteral("pointer")).toBool() ||
               root.value(QStringLiteral("readsPads")).toBool();
    if (root.contains(QStringLiteral("touch"))) {
        const QJsonValue touch = root.value(QStringLiteral("touch"));
        if (!touch.isArray()) problems << QStringLiteral("touch is not a list");
        const QJsonArray keys = touch.toArray();
        for (qsizetype i = 0; i < keys.size(); ++i) {
            const QString where = QStringLiteral("touch[%1]").arg(i);
            // An entry that is no object has no fields to examine, so the loop moves on; its index
            // still appears in the message.
            if (!keys[i].isObject()) {
                problems << where + QStringLiteral(" is not an object");
                continue;
            }
            const QJsonObject k = keys[i].toObject();
            if (const QString p = keyProblem(k.value(QStringLiteral("key")), where); !p.isEmpty())
                problems << p;
            const QJsonValue label = k.value(QStringLiteral("label"));
            // A label of blanks only counts as no label, both here and for each of the two
            // languages.
            const bool text = label.isString() && !label.toString().trimmed().isEmpty();
            // Looking up a language that is not there gives an undefined value, so {"zh": "跳"}
            // alone fails the test for en.
            const bool both = label.isObject() && label[QStringLiteral("zh")].isString() &&
                              label[QStringLiteral("en")].isString() &&
                              !label[QStringLiteral("zh")].toString().trimmed().isEmpty() &&
                              !label[QStringLiteral("en")].toString().trimmed().isEmpty();
            if (!text && !both)
                problems << where + QStringLiteral(": the label is neither a text nor {zh, en}");
            // Both ends belong to the range: x 0, y 1 and size 0.08 are accepted, 0.05 and 0.31
            // are refused as sizes. The type is tested first, so the text "0.5" is a fault and not
            // converted.
            auto within = [&](const QString& name, double lo, double hi) {
                const QJsonValue v = k.value(name);
                if (!v.isDouble() || v.toDouble() < lo || v.toDouble() > hi)
                    problems
                        << where +
                               QStringLiteral(": %1 is not a number in [%2, %3]").arg(name).arg(lo).arg(hi);
            };
            within(QStringLiteral("x"), 0, 1);
            within(QStringLiteral("y"), 0, 1);
            within(QStringLiteral("size"), 0.08, 0.3);
        }
        // An empty touch list is valid but offers nothing to play with.
        declares = declares || !keys.isEmpty();
    }
    if (!declares) problems << QStringLiteral("declares no pad button, no pointer and no touch key");
    return problems;
}

// Walks the chunk headers without decoding data or checking CRCs. The type is compared with case.
bool hasChunk(const QByteArray& png, const QByteArray& type) {
    // Chunks follow the 8-byte signature: length (4, big-endian), type (4), data, CRC (4).
    qsizetype at = 8;
    // Length and type together take 8 bytes; with fewer left there is no further header, so a
    // cut-off file ends the walk with false.
    while (at + 8 <= png.size()) {
        // The quint8 casts stop bytes above 127 from being read as negative numbers and spoiling
        // the higher bits.
        const quint32 length = (quint8(png[at]) << 24) | (quint8(png[at + 1]) << 16) |
                               (quint8(png[at + 2]) << 8) | quint8(png[at + 3]);
        if (png.mid(at + 4, 4) == type) return true;
        // The 12 are the length, type and CRC fields, which the stored length leaves out. A PNG's
        // first chunk, IHDR, has 13 data bytes, so the walk goes from 8 to 8 + 25 = 33.
        at += 12 + qsizetype(length);
    }
    return false;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data first supplies the rows for
// the slot of the same name without that ending.
class TestGamePackFiles : public QObject {
    Q_OBJECT

private slots:
    void scannerFindsForbiddenUses_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        // The number of matches expected, so a row can tell one hit from several.
        QTest::addColumn<int>("found");
        QTest::newRow("address in code") << "game.js"
                                         << "var u = 'https://example.com/x.png';" << 1;
        QTest::newRow("address in a line comment") << "game.js"
                                                   << "// see https://example.com\nvar a = 1;" << 0;
        QTest::newRow("address in a block comment") << "game.js"
                                                    << "/* http://a\n http://b */ x();" << 0;
        // If the quoted slashes were taken for a comment, the address after them would vanish and
        // the count would be 0.
        QTest::newRow("comment marker inside a string") << "game.js"
                                                        << "var s = '//'; var u = \"http://x\";" << 1;
        QTest::newRow("fetch") << "game.js"
                               << "fetch('level1.json').then(go);" << 1;
        QTest::newRow("a word ending in fetch") << "game.js"
                                                << "prefetch(3);" << 0;
        QTest::newRow("XMLHttpRequest") << "game.js"
                                        << "var r = new XMLHttpRequest();" << 1;
        QTest::newRow("eval") << "game.js"
                              << "var v = eval('1+1');" << 1;
        QTest::newRow("new Function") << "game.js"
                                      << "var f = new Function('return 1');" << 1;
        QTest::newRow("dialogs") << "game.js"
                                 << "alert('x'); window.confirm('y'); prompt('z');" << 3;
        QTest::newRow("a method named confirm") << "game.js"
                                                << "dialog.confirm(); g.prompt ();" << 0;
        QTest::newRow("module script") << "index.html"
                                       << "<script type=\"module\" src=\"game.js\"></script>" << 1;
        QTest::newRow("address in a page comment") << "index.html"
                                                   << "<!-- from https://x -->\n<p>hi</p>" << 0;
        // Holds one address in a script comment and one in a string; only the second may be
        // counted.
        QTest::newRow("address in an inline script")
            << "index.html"
            << "<script>\n// ok https://c\nload('http://x');</script>" << 1;
        QTest::newRow("plain page")
            << "index.html"
            << "<script src=\"../kit/kit.js\"></script><script src=\"game.js\"></script>" << 0;
    }
    void scannerFindsForbiddenUses() {
        QFETCH(QString, file);
        QFETCH(QString, text);
        QFETCH(int, found);
        const QStringList uses = forbiddenUses(file, text);
        // On failure the message lists what was found, since the two counts alone would not show
        // which rule matched.
        QVERIFY2(uses.size() == found, qPrintable(uses.join(QStringLiteral("; "))));
    }

    void sourcesUseNothingForbidden() {
        const QStringList folders = packFolders();
        // Stops the test when the folder list is empty or incomplete, which would otherwise pass
        // with little or nothing scanned.
        QVERIFY2(folders.contains(QStringLiteral("kit")), "games/kit is missing");
        QStringList problems;
        for (const QString& folder : folders) {
            QDir dir(sourceDir() + QStringLiteral("/games/") + folder);
            // Lists the files directly in the folder; entryList() does not descend into
            // subfolders.
            const QStringList files = dir.entryList({QStringLiteral("*.html"), QStringLiteral("*.htm"),
                                                     QStringLiteral("*.js"), QStringLiteral("*.css")},
                                                    QDir::Files, QDir::Name);
            for (const QString& name : files) {
                if (name == QStringLiteral("rules.test.js")) continue; // not shipped
                QFile file(dir.filePath(name));
                QVERIFY(file.open(QIODevice::ReadOnly));
                // The folder is put before the name so that messages from different games can be
                // told apart; the ending, which selects page or script treatment, is unchanged.
                problems << forbiddenUses(folder + u'/' + name, QString::fromUtf8(file.readAll()));
            }
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    void controlsCheckFindsFaults_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("found"); // a part of each problem expected, in order
        // A faultless touch key shared by the rows that need one. The first row adds another key
        // with values on the limits.
        const QByteArray touch =
            R"({"key": " ", "label": {"zh": "跳", "en": "Jump"}, "x": 0.9, "y": 0.82, "size": 0.18})";
        QTest::newRow("every part")
            << QByteArray(R"({"pad": {"up": "ArrowUp", "down": "ArrowDown", "left": "ArrowLeft",
            "right": "ArrowRight", "a": " ", "b": "z", "x": "x", "y": "c", "lb": "q", "rb": "e", "lt": "1", "rt": "2",
            "start": "p", "back": "r"}, "pointer": false, "readsPads": false,
            "touch": [{"key": "ArrowLeft", "label": "◀", "x": 0, "y": 1, "size": 0.08}, )" +
                          touch + "]}")
            << QStringList{};
        QTest::newRow("pointer only") << QByteArray(R"({"pointer": true, "touch": []})") << QStringList{};
        QTest::newRow("touch only") << QByteArray(R"({"touch": [)" + touch + "]}") << QStringList{};
        QTest::newRow("reads pads itself") << QByteArray(R"({"readsPads": true})") << QStringList{};
        QTest::newRow("not JSON") << QByteArray(R"({"pad": {"a": " "},})") << QStringList{"not JSON"};
        QTest::newRow("a list") << QByteArray("[]") << QStringList{"not a JSON object"};
        QTest::newRow("keys without a start")
            << QByteArray(R"({"pad": {"up": "ArrowUp", "down": "ArrowDown", "start": "p"}})")
            << QStringList{"no button presses Space or Enter"};
        QTest::newRow("a pointer game starts by a click")
            << QByteArray(R"({"pad": {"start": "p"}, "pointer": true})") << QStringList{};
        // Expects a single message: the empty pad must not also be blamed for having no start
        // button.
        QTest::newRow("nothing declared")
            << QByteArray(R"({"pad": {}, "pointer": false, "touch": []})") << QStringList{"declares no"};
        QTest::newRow("misspelt entry") << QByteArray(R"({"pads": {"a": " "}, "pointer": true})")
                                        << QStringList{"unknown entry \"pads\""};
        QTest::newRow("unknown button")
            << QByteArray(R"({"pad": {"a": " ", "select": "r"}})") << QStringList{"no button \"select\""};
        QTest::newRow("key not a text") << QByteArray(R"({"pad": {"a": 32, "b": ""}})")
                                        << QStringList{"pad.a: the key", "pad.b: the key"};
        QTest::newRow("Escape on a button")
            << QByteArray(R"({"pad": {"back": "Escape"}})") << QStringList{"pad.back: Escape"};
        // Four buttons but three faults, because Shift is a key the launcher can press.
        QTest::newRow("keys the launcher cannot press")
            << QByteArray(R"({"pad": {"a": "A", "b": "+", "x": "ArrowUP", "y": "Shift"}})")
            << QStringList{"pad.a: the launcher cannot press \"A\"", "pad.b: the launcher",
                           "pad.x: the launcher"};
        QTest::newRow("Escape on a touch key")
            << QByteArray(R"({"pointer": true, "touch": [{"key": "Escape", "label": "x",
            "x": 0.5, "y": 0.5, "size": 0.1}]})")
            << QStringList{"touch[0]: Escape"};
        QTest::newRow("flags not booleans")
            << QByteArray(R"({"pointer": "yes", "readsPads": 0, "pad": {"a": " "}})")
            << QStringList{"pointer is not", "readsPads is not"};
        // Here and in the next row pointer is true, so the wrong type is the only fault and the
        // message about nothing declared stays away.
        QTest::newRow("pad not an object")
            << QByteArray(R"({"pad": ["a"], "pointer": true})") << QStringList{"pad is not"};
        QTest::newRow("touch not a list")
            << QByteArray(R"({"touch": {"key": " "}, "pointer": true})") << QStringList{"touch is not"};
        QTest::newRow("touch key without its key and label")
            << QByteArray(R"({"touch": [{"x": 0.5, "y": 0.5, "size": 0.1}]})")
            << QStringList{"touch[0]: the key", "touch[0]: the label"};
        QTest::newRow("label in one language") << QByteArray(R"({"touch": [{"key": " ", "label": {"zh": "跳"},
            "x": 0.5, "y": 0.5, "size": 0.1}]})")
                                               << QStringList{"touch[0]: the label"};
        QTest::newRow("off the view")
            << QByteArray(R"({"touch": [{"key": " ", "label": "A", "x": 1.1, "y": -0.1, "size": 0.1}]})")
            << QStringList{"touch[0]: x", "touch[0]: y"};
        QTest::newRow("position as text")
            << QByteArray(R"({"touch": [{"key": " ", "label": "A", "x": "0.5", "y": 0.5, "size": 0.1}]})")
            << QStringList{"touch[0]: x"};
        // The second entry proves that checking goes on after a faulty one and that the index
        // follows.
        QTest::newRow("too small and too big")
            << QByteArray(R"({"touch": [{"key": " ", "label": "A", "x": 0.5, "y": 0.5, "size": 0.05},
            {"key": "z", "label": "B", "x": 0.5, "y": 0.5, "size": 0.31}]})")
            << QStringList{"touch[0]: size", "touch[1]: size"};
        QTest::newRow("a touch entry not an object")
            << QByteArray(R"({"touch": ["ArrowLeft"]})") << QStringList{"touch[0] is not an object"};
    }
    void controlsCheckFindsFaults() {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, found);
        const QStringList problems = controlsProblems(json);
        // The sizes must agree first: this catches surplus messages and keeps problems[i] within
        // range in the loop below.
        bool matches = problems.size() == found.size();
        for (qsizetype i = 0; matches && i < found.size(); ++i)
            matches = problems[i].contains(found[i]);
        QVERIFY2(matches, qPrintable(problems.join(QStringLiteral("; "))));
    }

    // Each game's controls.json as the launcher reads it from the game's folder.
    void everyGameDeclaresItsControls() {
        QStringList problems;
        for (const QString& folder : packFolders()) {
            // The kit is not a game of its own, so it is not asked for controls.
            if (folder == QStringLiteral("kit")) continue;
            QFile file(sourceDir() + QStringLiteral("/games/") + folder + QStringLiteral("/controls.json"));
            if (!file.open(QIODevice::ReadOnly)) {
                // A file that cannot be opened gets the same message as one that is absent, and
                // the remaining games are still checked.
                problems << folder + QStringLiteral(": no controls.json");
                continue;
            }
            for (const QString& p : controlsProblems(file.readAll()))
                problems << folder + QStringLiteral("/controls.json: ") + p;
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    void everyGameHasItsIcon() {
        QStringList problems;
        for (const QString& folder : packFolders()) {
            if (folder == QStringLiteral("kit")) continue;
            // Icons are looked for among the built files, so the pack has to be built before this
            // test runs.
            const QString path =
                buildDir() + QStringLiteral("/games/gamemore/") + folder + QStringLiteral("/icon.png");
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                problems << folder + QStringLiteral(": no icon.png (is there a games/") + folder +
                                QStringLiteral("/icon.svg?)");
                continue;
            }
            // The raw bytes are kept beside the decoded image because hasChunk() needs the file's
            // chunks, which the pixels no longer show.
            const QByteArray png = file.readAll();
            QImage image;
            if (!image.loadFromData(png, "PNG")) {
                problems << folder + QStringLiteral(": icon.png is not a readable PNG");
                continue;
            }
            // A wrong size does not end the checks for this icon, so one icon can give several
            // messages.
            if (image.size() != QSize(256, 256))
                problems << folder + QStringLiteral(": icon is %1×%2, not 256×256")
                                         .arg(image.width())
                                         .arg(image.height());
            if (hasChunk(png, "iCCP")) problems << folder + QStringLiteral(": icon embeds a colour profile");
            // Not one colour: the most frequent colour covers less than 95% of the square.
            QHash<QRgb, int> counts;
            // Converting to one 32-bit format gives pixels that can be compared directly. Alpha is
            // part of the value, so the same colour at two opacities counts as two.
            const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < argb.height(); ++y)
                for (int x = 0; x < argb.width(); ++x)
                    ++counts[argb.pixel(x, y)];
            int most = 0;
            // The const view keeps the loop from detaching the hash, which a range-for over a
            // non-const Qt container may do.
            for (const int count : std::as_const(counts))
                most = std::max(most, count);
            // The limit follows the actual size: for 256×256 it is 0.95 × 65536 = 62259.2, so
            // 62259 equal pixels pass and 62260 fail.
            if (most >= 0.95 * argb.width() * argb.height())
                problems << folder + QStringLiteral(": icon is (nearly) one colour");
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }
};

// Runs with a QCoreApplication, so no display is needed; decoding a QImage and reading its pixels
// work without a GUI application. The moc file is included below because the Q_OBJECT class is
// defined in a source file, not in a header.
QTEST_GUILESS_MAIN(TestGamePackFiles)
#include "test_game_pack_files.moc"
