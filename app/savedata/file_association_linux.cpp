/*
 * Registers the save-file type by writing a MIME package, a desktop entry and a
 * default-application line, then refreshing the databases built from the first two.
 * prepareSaveFileTypeRegistration resolves the folders into a plain struct, and
 * registerSaveFileType takes its folders from that struct alone. The files have to be written
 * before the tools run, because the tools read them. Each file is rewritten only when its content
 * differs, which also decides whether a tool is needed. The first error ends the work and its text
 * is returned.
 */
#include "savedata/file_association.h"

#include "platform/user_data_base.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

const QString kDesktopFile = QStringLiteral("mosslight.desktop");

// One argument of an Exec line: quoted, with the characters the quoting rules reserve escaped, "%"
// doubled for the field-code rules, then escaped once more by the rules for string values.
QString execArgument(const QString& argument) {
    // For example, /opt/a$b/100% becomes "/opt/a\$b/100%%" after quoting and "/opt/a\\$b/100%%" as
    // the final value.
    QString quoted;
    for (QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') quoted += u'\\';
        quoted += c;
    }
    quoted = u'"' + quoted + u'"';
    quoted.replace(u'%', QStringLiteral("%%"));
    QString value;
    // Has to come after the quoting, because a reader undoes the string escapes first and the
    // quoting second. The backslashes added above are therefore doubled too: one backslash in the
    // argument ends up as four.
    for (QChar c : quoted) {
        if (c == u'\\')
            value += QStringLiteral("\\\\");
        else if (c == u'\n')
            value += QStringLiteral("\\n");
        else if (c == u'\r')
            value += QStringLiteral("\\r");
        else if (c == u'\t')
            value += QStringLiteral("\\t");
        else
            value += c;
    }
    return value;
}

// The type is recognised by file name alone: the package holds a glob and no rule about content.
QString mimePackage() {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                          "  <mime-type type=\"%1\">\n"
                          "    <comment>Mosslight存档文件</comment>\n"
                          "    <sub-class-of type=\"text/plain\"/>\n"
                          "    <glob pattern=\"*.mox\"/>\n"
                          "  </mime-type>\n"
                          "</mime-info>\n")
        .arg(QLatin1String(kSaveFileMimeType));
}

QString desktopEntry(const QString& program, const QString& icon) {
    // The two-argument arg() fills both markers in one pass, so a "%2" inside the program path
    // isn't taken for a marker. "%f" isn't a numbered marker and stays for the launcher, which
    // puts the opened file's path there.
    QString entry = QStringLiteral("[Desktop Entry]\n"
                                   "Type=Application\n"
                                   "Name=Mosslight\n"
                                   "Comment=Mosslight存档文件\n"
                                   "Exec=%1 %f\n"
                                   "Terminal=false\n"
                                   "Categories=Game;\n"
                                   "MimeType=%2;\n")
                        .arg(execArgument(program), QLatin1String(kSaveFileMimeType));
    // A line break in the icon path would begin a new line of the entry, so such a path is left
    // out, as is an empty one.
    if (!icon.isEmpty() && !icon.contains(u'\n')) entry += QStringLiteral("Icon=%1\n").arg(icon);
    return entry;
}

// Writes `content` unless the file already holds it. Returns whether it wrote; sets `error` on failure.
bool writeIfChanged(const QString& path, const QByteArray& content, QString* error) {
    QFile existing(path);
    // False means either that nothing had to change or that writing failed, so callers must look
    // at `error` to tell the two apart.
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == content) return false;
    existing.close();
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        *error = QStringLiteral("cannot create %1").arg(QFileInfo(path).absolutePath());
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failure
    // on the way leaves the old file whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

// Sets our entry in the [Default Applications] group of mimeapps.list, keeping everything else.
QByteArray withDefaultApplication(const QByteArray& list) {
    const QByteArray group = "[Default Applications]";
    const QByteArray line = QByteArray(kSaveFileMimeType) + '=' + kDesktopFile.toUtf8() + ';';
    QList<QByteArray> lines = list.split('\n');
    // A final newline makes split() return an empty last element. Dropping it keeps the join at
    // the end from adding a blank line on each run; for an empty input it leaves no lines at all.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    qsizetype groupAt = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].trimmed() == group) {
            groupAt = i;
            break;
        }
    }
    if (groupAt < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty()) lines.append(QByteArray());
        lines.append(group);
        lines.append(line);
    } else {
        // The group ends at the next line that starts with "[" or at the end of the list. The same
        // key in other groups is thus left alone.
        qsizetype end = groupAt + 1;
        while (end < lines.size() && !lines[end].trimmed().startsWith('['))
            ++end;
        bool replaced = false;
        for (qsizetype i = groupAt + 1; i < end; ++i) {
            // Without "=" indexOf gives -1 and left() an empty key, so blank lines and comments of
            // that kind are kept as they are.
            const QByteArray key = lines[i].left(lines[i].indexOf('=')).trimmed();
            if (key == kSaveFileMimeType) {
                // The loop goes on after a match, so duplicates of the key in this group all get
                // the same line.
                lines[i] = line;
                replaced = true;
            }
        }
        if (!replaced) lines.insert(groupAt + 1, line);
    }
    // Feeding this result back in gives the same bytes, which lets writeIfChanged skip the file on
    // later starts.
    return lines.join('\n') + '\n';
}

QString configHome() {
    const QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative path counts as unset and falls back to ~/.config.
    if (!base.isEmpty() && QDir::isAbsolutePath(base)) return base;
    return QDir::homePath() + QStringLiteral("/.config");
}

// Runs a database tool when it is installed; an error text when it ran and failed.
QString runTool(const QString& name, const QStringList& arguments) {
    const QString program = QStandardPaths::findExecutable(name);
    // A missing tool counts as success, so the registration still succeeds on systems without it.
    if (program.isEmpty()) return {};
    QProcess process;
    // With both channels merged, the failure text below includes what the tool wrote to standard
    // error.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // Blocks the calling thread for up to 60 seconds. A tool that fails to start also ends up here
    // and is reported as not finished.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return QStringLiteral("%1 did not finish").arg(name);
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("%1 failed: %2").arg(name, QString::fromLocal8Bit(process.readAll()).trimmed());
    return {};
}

} // namespace

SaveFileTypeRegistration prepareSaveFileTypeRegistration(const std::string& programPath,
                                                         const std::string& iconPath) {
    return {programPath, iconPath, platformUserDataBase().toStdString(), configHome().toStdString()};
}

std::string registerSaveFileType(const SaveFileTypeRegistration& registration) {
    const QString dataHome = QString::fromStdString(registration.dataHome);
    const std::string& programPath = registration.programPath;
    const std::string& iconPath = registration.iconPath;
    const QString mimeDir = dataHome + QStringLiteral("/mime");
    const QString applicationsDir = dataHome + QStringLiteral("/applications");
    QString error;

    const bool mimeChanged = writeIfChanged(mimeDir + QStringLiteral("/packages/mosslight-save.xml"),
                                            mimePackage().toUtf8(), &error);
    if (!error.isEmpty()) return error.toStdString();
    const bool desktopChanged = writeIfChanged(
        applicationsDir + u'/' + kDesktopFile,
        desktopEntry(QString::fromStdString(programPath), QString::fromStdString(iconPath)).toUtf8(), &error);
    if (!error.isEmpty()) return error.toStdString();

    const QString listPath =
        QString::fromStdString(registration.configHome) + QStringLiteral("/mimeapps.list");
    QFile list(listPath);
    QByteArray current;
    if (list.exists()) {
        // A missing list counts as empty, but one that exists and can't be opened must stop the
        // work: merging into an empty text would replace the user's other defaults.
        if (!list.open(QIODevice::ReadOnly))
            return QStringLiteral("cannot read %1: %2").arg(listPath, list.errorString()).toStdString();
        current = list.readAll();
        list.close();
    }
    // The result isn't needed, as neither tool below depends on this file.
    writeIfChanged(listPath, withDefaultApplication(current), &error);
    if (!error.isEmpty()) return error.toStdString();

    // The tools take a while; run them only when something changed or their cache is missing.
    if (mimeChanged || !QFileInfo::exists(mimeDir + QStringLiteral("/mime.cache")))
        error = runTool(QStringLiteral("update-mime-database"), {mimeDir});
    // A failure of the first tool skips the second, so its error text is the one returned.
    if (error.isEmpty() &&
        (desktopChanged || !QFileInfo::exists(applicationsDir + QStringLiteral("/mimeinfo.cache"))))
        error = runTool(QStringLiteral("update-desktop-database"), {applicationsDir});
    return error.toStdString();
}
