/*
 * Swaps staged files into the support folder by renames that can be finished or undone after a
 * kill. plan notes which folders are missing, writeJournal records the list, and forward moves
 * each live file into "previous" and the staged one from "content" into its place; backward does
 * the reverse. No progress is stored: both work out from what lies at the staged, live and aside
 * paths which moves are done. The journal must be written before forward and dropped after
 * backward. recoverInterruptedRestores runs the same steps for staging folders left by an earlier
 * run.
 */
#include "utils/backup/RestoreMoves.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/Json.h"
#include "utils/backup/FolderSync.h"
#include "utils/backup/StagedRestore.h"

namespace nolvex {

namespace {

// A journal is a short list of paths; anything far larger is not one of ours.
constexpr qint64 kLargestJournalBytes = 64LL * 1024 * 1024;

// Reads errno, so it has to be called straight after the call that failed, before anything else
// can set it.
QString movesSystemError(const QString& path) {
  return path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

// Something lies at the path, a link included (not followed).
bool liesAt(const QString& path) {
  struct stat info {};
  return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

bool isRealFolder(const QString& path) {
  struct stat info {};
  return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

// rename replaces a file at the target without asking, so the callers first make sure that nothing
// lies there. It works only within one file system, which is why staging lies beside the support
// folder.
bool renamePath(const QString& from, const QString& to) {
  return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// The folders on the way to an item below the support folder, shallowest first; a folder item's
// own path is the last of them.
QStringList foldersOnTheWay(const RestoreMoves::Item& item) {
  // For the file "a/b/c.txt" this gives "a" and "a/b"; for a folder "a/b" it gives the same two.
  const QStringList parts = item.relativePath.split(u'/');
  QStringList folders;
  QString relative;
  const qsizetype count = item.isFolder ? parts.size() : parts.size() - 1;
  for (qsizetype i = 0; i < count; ++i) {
    relative = relative.isEmpty() ? parts[i] : relative + u'/' + parts[i];
    folders << relative;
  }
  return folders;
}

QString asidePath(const RestoreMoves& moves, const QString& name) {
  return QDir(QDir(moves.stagingFolder).filePath(RestoreMoves::previousFolderName()))
      .filePath(name);
}

// What an item replaces is named by the item's position, as "previous/0", so equal file names from
// different folders can't collide. The journal has to keep the order of the items, or a later run
// would look for the wrong file.
QString itemAside(const RestoreMoves& moves, std::size_t index) {
  return asidePath(moves, QString::number(index));
}

QString sideAside(const RestoreMoves& moves, qsizetype index) {
  return asidePath(moves, QStringLiteral("side-%1").arg(index));
}

QString stagedPath(const RestoreMoves& moves, const QString& relative) {
  return QDir(QDir(moves.stagingFolder).filePath(RestoreMoves::contentFolderName()))
      .filePath(relative);
}

QString livePath(const RestoreMoves& moves, const QString& relative) {
  return QDir(moves.supportFolder).filePath(relative);
}

Status makeFoldersFor(const RestoreMoves& moves, const RestoreMoves::Item& item) {
  for (const QString& relative : foldersOnTheWay(item)) {
    const QString folder = livePath(moves, relative);
    if (isRealFolder(folder)) continue;
    // A file or a link in the folder's place stops the restore; it is neither replaced nor
    // followed.
    if (liesAt(folder)) return Status::failure(folder + QStringLiteral(": is not a folder"));
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0) {
      return Status::failure(movesSystemError(folder));
    }
  }
  return Status::success();
}

Status moveItemIn(const RestoreMoves& moves, std::size_t index) {
  const RestoreMoves::Item& item = moves.items[index];
  // A folder on the way that became a link since staging would take the write elsewhere (a
  // link in the file's own place is only set aside, never written through).
  for (const QString& folder : foldersOnTheWay(item)) {
    if (linkLiesAt(livePath(moves, folder))) {
      return Status::failure(item.relativePath + QStringLiteral(": lies under a link"));
    }
  }
  if (Status made = makeFoldersFor(moves, item); !made) return made;
  if (item.isFolder) return Status::success();
  const QString staged = stagedPath(moves, item.relativePath);
  // Moved in already by a run that was stopped after it.
  if (!liesAt(staged)) return Status::success();
  const QString live = livePath(moves, item.relativePath);
  if (liesAt(live)) {
    if (isRealFolder(live)) return Status::failure(live + QStringLiteral(": is a folder"));
    const QString aside = itemAside(moves, index);
    // The live file may not go over one set aside before: that one would be lost, and backward
    // could not bring it back.
    if (liesAt(aside)) return Status::failure(aside + QStringLiteral(": is taken"));
    if (!renamePath(live, aside)) return Status::failure(movesSystemError(live));
  }
  // A kill between the two renames leaves the staged file there and the live place empty; the next
  // run then skips the setting aside and comes straight here.
  if (!renamePath(staged, live)) return Status::failure(movesSystemError(live));
  return Status::success();
}

}  // namespace

RestoreMoves RestoreMoves::plan(QString supportFolder, QString stagingFolder,
                                std::vector<Item> items, QStringList setAsideNames) {
  RestoreMoves moves;
  moves.supportFolder = std::move(supportFolder);
  moves.stagingFolder = std::move(stagingFolder);
  moves.items = std::move(items);
  moves.setAsideNames = std::move(setAsideNames);
  QSet<QString> seen;
  for (const Item& item : moves.items) {
    for (const QString& folder : foldersOnTheWay(item)) {
      if (seen.contains(folder)) continue;
      seen.insert(folder);
      // Looked up before any move, as afterwards a folder made by the restore can't be told from
      // one that was there. With "a" present and "a/b" missing, the file "a/b/c.txt" adds only
      // "a/b". Parents come before their children, which backward relies on.
      if (!liesAt(livePath(moves, folder))) moves.newFolders << folder;
    }
  }
  return moves;
}

bool linkLiesAt(const QString& path) {
  struct stat info {};
  return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

QString RestoreMoves::contentFolderName() {
  return QStringLiteral("content");
}

QString RestoreMoves::previousFolderName() {
  return QStringLiteral("previous");
}

QString RestoreMoves::journalFileName() {
  return QStringLiteral("journal.json");
}

QString restoreStagingTemplate(const QString& supportFolderName) {
  return u'.' + supportFolderName + QStringLiteral("-restore-XXXXXX");
}

Status RestoreMoves::writeJournal() const {
  Json list = Json::array();
  for (const Item& item : items) {
    list.push_back(Json{{"path", toUtf8(item.relativePath)}, {"folder", item.isFolder}});
  }
  Json aside = Json::array();
  for (const QString& name : setAsideNames) aside.push_back(toUtf8(name));
  Json folders = Json::array();
  for (const QString& folder : newFolders) folders.push_back(toUtf8(folder));
  const Json journal{{"items", std::move(list)},
                     {"setAside", std::move(aside)},
                     {"newFolders", std::move(folders)}};
  // QSaveFile writes to a temporary file and renames it on commit, so a half-written journal never
  // bears the journal's name. A failed write shows up as a failed commit. The folder is flushed
  // afterwards because the rename is an entry of the folder.
  QSaveFile file(QDir(stagingFolder).filePath(journalFileName()));
  if (!file.open(QIODevice::WriteOnly)) return Status::failure(file.errorString());
  file.write(QByteArray::fromStdString(dumpJsonUtf8(journal)));
  if (!file.commit()) return Status::failure(file.errorString());
  return syncFolderEntries(stagingFolder);
}

Result<RestoreMoves> RestoreMoves::readJournal(const QString& stagingFolder,
                                               const QString& supportFolder) {
  using Read = Result<RestoreMoves>;
  QFile file(QDir(stagingFolder).filePath(journalFileName()));
  if (!file.open(QIODevice::ReadOnly)) return Read::failure(file.errorString());
  // Checked before readAll, so that an oversized file isn't loaded into memory.
  if (file.size() > kLargestJournalBytes) return Read::failure(QStringLiteral("too large"));
  QString error;
  const QByteArray bytes = file.readAll();
  const Json journal =
      parseJson(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), &error);
  const QString unreadable = QStringLiteral("not a journal of moves");
  if (!journal.is_object()) return Read::failure(error.isEmpty() ? unreadable : error);
  // Only safe relative names: a journal edited to climb out of the folder moves nothing.
  const auto safeText = [](const Json& value) -> std::optional<QString> {
    if (!value.is_string()) return std::nullopt;
    const QString text = fromUtf8(value.get_ref<const std::string&>());
    const std::optional<QString> safe = safeRestorePath(text);
    // The name must already be in its cleaned form: "a//b" would clean to "a/b", differs from it,
    // and is refused. One refused name makes the whole journal unreadable, so no part of it is
    // carried out.
    if (!safe || *safe != text) return std::nullopt;
    return text;
  };
  RestoreMoves moves;
  moves.supportFolder = supportFolder;
  moves.stagingFolder = stagingFolder;
  const auto items = journal.find("items");
  const auto aside = journal.find("setAside");
  const auto folders = journal.find("newFolders");
  if (items == journal.end() || !items->is_array() || aside == journal.end() ||
      !aside->is_array() || folders == journal.end() || !folders->is_array()) {
    return Read::failure(unreadable);
  }
  for (const Json& entry : *items) {
    if (!entry.is_object()) return Read::failure(unreadable);
    const auto path = entry.find("path");
    const auto folder = entry.find("folder");
    if (path == entry.end() || folder == entry.end() || !folder->is_boolean())
      return Read::failure(unreadable);
    const std::optional<QString> relative = safeText(*path);
    if (!relative) return Read::failure(unreadable);
    moves.items.push_back({*relative, folder->get<bool>()});
  }
  for (const Json& entry : *aside) {
    const std::optional<QString> name = safeText(entry);
    // Side files lie at the top level, so a name with a slash can't be one of them.
    if (!name || name->contains(u'/')) return Read::failure(unreadable);
    moves.setAsideNames << *name;
  }
  for (const Json& entry : *folders) {
    const std::optional<QString> folder = safeText(entry);
    if (!folder) return Read::failure(unreadable);
    moves.newFolders << *folder;
  }
  return Read::success(std::move(moves));
}

Status RestoreMoves::dropJournal() const {
  const QString path = QDir(stagingFolder).filePath(journalFileName());
  // A journal that is already gone counts as dropped, so the call can be repeated.
  if (liesAt(path) && ::unlink(QFile::encodeName(path).constData()) != 0) {
    return Status::failure(movesSystemError(path));
  }
  return syncFolderEntries(stagingFolder);
}

Status RestoreMoves::forward() const {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (Status moved = moveItemIn(*this, i); !moved) return moved;
  }
  for (qsizetype i = 0; i < setAsideNames.size(); ++i) {
    const QString live = livePath(*this, setAsideNames[i]);
    const QString aside = sideAside(*this, i);
    // Nothing to do when the side file is gone from its place, and nothing is overwritten when one
    // was set aside already, as on a second run.
    if (!liesAt(live) || liesAt(aside)) continue;
    if (!renamePath(live, aside)) return Status::failure(movesSystemError(live));
  }
  // The process may end right after: the moves must be on the disk by then.
  return syncFileSystemOf(supportFolder);
}

void RestoreMoves::backward() const {
  // The side files were set aside last, so they come back first.
  for (qsizetype i = setAsideNames.size() - 1; i >= 0; --i) {
    const QString live = livePath(*this, setAsideNames[i]);
    const QString aside = sideAside(*this, i);
    if (liesAt(aside) && !liesAt(live)) renamePath(aside, live);
  }
  for (std::size_t i = items.size(); i-- > 0;) {
    const Item& item = items[i];
    if (item.isFolder) continue;
    // The paths tell how far the item got. Staged gone and live there: it was moved in, so both
    // renames run. Staged there, live empty, aside there: it was stopped between the renames, so
    // only the second runs. Staged and live there, aside empty: it was never begun, so neither
    // runs.
    const QString staged = stagedPath(*this, item.relativePath);
    const QString live = livePath(*this, item.relativePath);
    // Moved in: it goes back to the staging folder, and what it replaced comes back.
    if (!liesAt(staged) && liesAt(live)) renamePath(live, staged);
    const QString aside = itemAside(*this, i);
    if (liesAt(aside) && !liesAt(live)) renamePath(aside, live);
  }
  // From the end, so that "a/b" goes before "a". rmdir removes only empty folders, so one that has
  // gained other content stays.
  for (qsizetype i = newFolders.size() - 1; i >= 0; --i) {
    ::rmdir(QFile::encodeName(livePath(*this, newFolders[i])).constData());
  }
  // Flushed before the callers drop the journal, since without the journal the next start would no
  // longer know of these moves.
  syncFileSystemOf(supportFolder);
}

// Must not run while a restore is being unpacked: its staging folder has no journal yet and would
// be removed as a leftover.
QStringList recoverInterruptedRestores(const QString& supportFolder) {
  QStringList said;
  const QFileInfo support(supportFolder);
  const QDir parent(support.absolutePath());
  QString pattern = QRegularExpression::escape(restoreStagingTemplate(support.fileName()));
  pattern.replace(QStringLiteral("XXXXXX"), QStringLiteral(".+"));
  const QRegularExpression staging(QRegularExpression::anchoredPattern(pattern));
  // The staging names start with a dot, so they are listed only with QDir::Hidden. The list also
  // holds links to folders, which isRealFolder sorts out below.
  for (const QString& name : parent.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
    if (!staging.match(name).hasMatch()) continue;
    const QString folder = parent.filePath(name);
    if (!isRealFolder(folder)) continue;
    // The journal is written before the first move, so a folder without one holds nothing that the
    // support folder still needs.
    if (liesAt(QDir(folder).filePath(RestoreMoves::journalFileName()))) {
      const Result<RestoreMoves> moves =
          RestoreMoves::readJournal(folder, support.absoluteFilePath());
      if (!moves) {
        // What it set aside may lie there: it stays for a person to look at.
        said << folder + QStringLiteral(": its journal does not read (") + moves.error() +
                    QStringLiteral("), so it was left as it is");
        continue;
      }
      if (Status finished = moves->forward(); finished) {
        said << folder + QStringLiteral(": the restore it held was finished");
      } else {
        moves->backward();
        said << folder + QStringLiteral(": the restore it held could not be finished (") +
                    finished.error() + QStringLiteral(") and was put back");
      }
      // The journal goes before the folder's content. Were the removal stopped half way with the
      // journal still there, the next start would run forward on the staged files that remain. If
      // it can't be dropped, the folder is left whole.
      if (Status dropped = moves->dropJournal(); !dropped) {
        said << folder + QStringLiteral(": ") + dropped.error();
        continue;
      }
    } else {
      said << folder + QStringLiteral(": an unfinished unpacking was removed");
    }
    // After a finished restore this also deletes the replaced files in "previous".
    QDir(folder).removeRecursively();
  }
  return said;
}

}  // namespace nolvex
