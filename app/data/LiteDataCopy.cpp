/*
 * Copies one folder tree into another so that an interrupted run can simply be repeated.
 * migrateFromLite works out the two folders and turns failures into a printed line; moveLiteData
 * checks whether there is work, copies the ordinary files and then the database files; copyFile
 * puts each one in place by rename. The order matters, since the destination's database file
 * doubles as the mark of a finished copy.
 */
#include "data/LiteDataCopy.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <exception>
#include <optional>
#include <vector>

#include "core/Diagnostics.h"
#include "data/AppDatabase.h"
#include "platform/AppFolders.h"

namespace nolvex {

namespace {

const QString kDatabaseName = QString::fromLatin1(AppDatabase::kFileName);

// Matches the database and its companions in the top folder, such as the name followed by "-wal";
// a file of the same name in a subfolder is copied as an ordinary one.
bool isDatabaseFile(const QString& relativePath) {
  return relativePath == kDatabaseName ||
         (relativePath.startsWith(kDatabaseName + QLatin1Char('-')) &&
          !relativePath.contains(QLatin1Char('/')));
}

// An entry is there even when it is a link that leads nowhere.
bool entryExists(const QString& path) {
  // exists() follows links and is false for a dangling one, so the link itself is tested too.
  const QFileInfo info(path);
  return info.exists() || info.isSymLink();
}

Status makeFolder(const QString& path) {
  // mkpath also succeeds when the folder is already there.
  if (QDir().mkpath(path)) return Status::success();
  return Status::failure(QStringLiteral("cannot create folder %1").arg(path));
}

// Copies under a temporary name and renames, so that the destination name only ever holds a
// whole file; an existing destination is kept.
Status copyFile(const QString& source, const QString& destination) {
  // Lets a repeated run pass over the files an earlier one finished.
  if (entryExists(destination)) return Status::success();
  if (Status made = makeFolder(QFileInfo(destination).absolutePath()); !made) return made;
  const QString partial = destination + QStringLiteral(".lite-part");
  // Clears what an interrupted run left behind, since QFile::copy refuses to overwrite.
  QFile::remove(partial);
  QFile input(source);
  if (!input.copy(partial)) {
    QFile::remove(partial);
    return Status::failure(QStringLiteral("cannot copy %1: %2").arg(source, input.errorString()));
  }
  QFile copied(partial);
  if (!copied.rename(destination)) {
    const QString error = copied.errorString();
    QFile::remove(partial);
    return Status::failure(QStringLiteral("cannot move %1 into place: %2").arg(destination, error));
  }
  return Status::success();
}

}  // namespace

QString liteFolderName(const QString& supportFolder) {
  // Takes the last path component: "/a/my.nolvexpro.app" gives "my.nolvexpro.app", which becomes
  // "my.nolvexlite.app" below.
  const QString name = QDir::cleanPath(supportFolder).section(QLatin1Char('/'), -1);
  if (name == QLatin1String("Nolvex Pro")) return QStringLiteral("Nolvex Lite");
  QString lite = name;
  return lite.replace(QLatin1String("nolvexpro"), QLatin1String("nolvexlite"));
}

Result<bool> moveLiteData(const QString& from, const QString& to) {
  const auto nothing = Result<bool>::success(false);
  // Holds when the folder's name has no Lite counterpart, because liteFolderName then returns it
  // unchanged.
  if (from == to) return nothing;
  if (!QFileInfo(from).isDir()) return nothing;
  const QFileInfo liteDatabase(QDir(from).filePath(kDatabaseName));
  if (!liteDatabase.isFile() || liteDatabase.isSymLink()) return nothing;
  if (entryExists(QDir(to).filePath(kDatabaseName))) return nothing;
  if (Status made = makeFolder(to); !made) return Result<bool>::failure(made.error());

  const QDir source(from);
  const QDir target(to);
  // The database and its journals go last, the database file itself very last: its presence is
  // what tells a later start that the copy is complete.
  std::vector<QString> databaseFiles;
  // Hidden and system entries are asked for explicitly, as the iterator would otherwise leave them
  // out.
  QDirIterator entries(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                       QDirIterator::Subdirectories);
  while (entries.hasNext()) {
    const QFileInfo entry(entries.next());
    const QString relative = source.relativeFilePath(entry.filePath());
    // Must come before isDir() and isFile(), which look at a link's target.
    if (entry.isSymLink()) continue;
    if (entry.isDir()) {
      // An unreadable folder would be copied as empty and the copy then taken as complete.
      if (!entry.isReadable()) {
        return Result<bool>::failure(QStringLiteral("cannot read folder %1").arg(entry.filePath()));
      }
      if (Status made = makeFolder(target.filePath(relative)); !made) {
        return Result<bool>::failure(made.error());
      }
    } else if (entry.isFile()) {
      if (isDatabaseFile(relative)) {
        // The main file is held back here and added after the loop, so it ends up last whatever
        // order the iterator gives.
        if (relative != kDatabaseName) databaseFiles.push_back(relative);
        continue;
      }
      if (Status copied = copyFile(entry.filePath(), target.filePath(relative)); !copied) {
        return Result<bool>::failure(copied.error());
      }
    }
  }
  databaseFiles.push_back(kDatabaseName);
  for (const QString& relative : databaseFiles) {
    if (Status copied = copyFile(source.filePath(relative), target.filePath(relative)); !copied) {
      return Result<bool>::failure(copied.error());
    }
  }
  return Result<bool>::success(true);
}

void migrateFromLite(const AppFolders& folders) {
  std::optional<QString> error;
  // Keeps a standard exception from ending start-up; it is reported like a returned error.
  try {
    const auto support = folders.applicationSupport();
    if (support) {
      // dir() is the parent folder, so "/a/Nolvex Pro" leads to "/a/Nolvex Lite".
      const QString lite =
          QFileInfo(support.value()).dir().filePath(liteFolderName(support.value()));
      if (const auto moved = moveLiteData(lite, support.value()); !moved) error = moved.error();
    } else {
      error = support.error();
    }
  } catch (const std::exception& thrown) {
    error = QString::fromUtf8(thrown.what());
  }
  if (error) {
    printDiagnosticLine(QStringLiteral("Nolvex Pro: could not bring Lite data across: ") + *error);
  }
}

}  // namespace nolvex
