#pragma once

// What the folder copy and the archive unpacking share: the temporary folder the files are written
// to, the check of a name against the game's folder, the chunked copy that keeps to the limits, and
// the search for the game's pages.

#include "owngames/game_files.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace owngames::detail {

// A temporary folder beside the target ("<parent>/.<name>.part-XXXXXX"), removed with all it holds
// unless finish() moved it to the target.
class Staging {
public:
    explicit Staging(const QString& target);
    bool isValid() const { return m_dir && m_dir->isValid(); }
    QString root() const { return m_dir ? m_dir->path() : QString(); }
    // Moves the files to the target; with `dropTopFolder`, a staging folder that holds nothing but
    // one folder gives that folder's content. Fills `pages`; NoPage when there is none.
    FilesRefusal finish(bool dropTopFolder, QStringList* pages);

private:
    QString m_target;
    std::unique_ptr<QTemporaryDir> m_dir;
};

// A name of the source as a path relative to the game's folder: '\' counts as a separator too, "."
// and empty parts are dropped, control characters become '_'. Refused (empty `path`, `refused`
// set): an absolute path, a drive letter, "..", or a part made of dots and spaces only (Windows
// strips trailing dots and spaces).
struct CheckedPath {
    QString path;
    bool refused = false;
};
CheckedPath checkRelativePath(const QString& name);
// The target of a link at `linkPath` (a checked relative path), resolved against the link's own
// folder; refused when it leads out of the game's folder.
CheckedPath resolveLink(const QString& linkPath, const QString& target);

// The running totals of one copy or unpacking, checked against the limits as they grow.
struct Tally {
    const FilesLimits& limits;
    FilesProgress* progress;
    qint64 bytes = 0;
    int files = 0;
    bool canceled() const { return progress && progress->cancel.load(std::memory_order_relaxed); }
};

// Copies the file `from` to `root`/`relative` in blocks, counting the bytes
// against the size limit and checking for a cancel between blocks. `countProgress` adds the bytes to
// the progress's `done`.
FilesRefusal copyFileChunked(const QString& from, const QString& root, const QString& relative, Tally& tally,
                             bool countProgress);

// Makes the folders of `relative` under `root` that are missing, owner-only; false when a part is a
// file already or cannot be made.
bool makeFolders(const QString& root, const QString& relative);
// Opens `root`/`relative` for writing, making its folders; owner read and write only.
bool openForWriting(const QString& root, const QString& relative, class QFile& file);
// Owner-only permissions on a finished file.
void restrictFile(class QFile& file);

// The .html (and .htm) files under `root`, relative with '/': the top-most index.html first, then
// the others by depth and name.
QStringList findPages(const QString& root);
// Orders relative page paths as findPages does.
QStringList orderPages(QStringList pages);
bool isPageName(const QString& name);

// A name as the refusal's sentence shows it: control characters replaced, at most 80 characters.
QString shownName(const QString& name);

} // namespace owngames::detail
