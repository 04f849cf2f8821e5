#pragma once
// The backup archive of the application-support folder: which entries it holds, and writing it
// so that a failure never touches a file already at the target.

#include <QString>
#include <vector>

#include "core/Result.h"
#include "utils/backup/BackupLayout.h"

namespace nolvex {

enum class ArchiveScope {
  whole,  // everything, each folder with an entry of its own
  daily,  // without the regenerable top-level folders, top-level folders without an entry
};

struct ArchiveEntry {
  QString sourcePath;
  QString name;  // relative path with "/"; a folder's without its trailing "/"
  bool isFolder = false;
};

class BackupArchive {
 public:
  // The top-level names the daily archive leaves out, file or folder: the app makes them again.
  static const QStringList& regenerableNames();

  // The entries below the folder, parents before children. Links are neither followed nor
  // archived, nor is anything but files and folders; the database's side files and the
  // layout's secret files are left out.
  static Result<std::vector<ArchiveEntry>> plan(const QString& supportFolder,
                                                const BackupLayout& layout, ArchiveScope scope);
  // Writes the archive of the folder to target. The database goes in as a snapshot with the live
  // file's time and mode; the archive is made in a private working folder beside the target and
  // renamed over it, owner-only, only when it is whole. A target inside the folder is refused
  // before anything is written.
  static Status write(const QString& supportFolder, const BackupLayout& layout,
                      ArchiveScope scope, const QString& target);
  // Writes the planned entries the same way; the database entry (by the layout's name) is
  // snapshotted.
  static Status writeEntries(const std::vector<ArchiveEntry>& entries, const BackupLayout& layout,
                             const QString& target);
  // The target lies inside the folder, links resolved.
  static bool isInside(const QString& target, const QString& folder);
};

}  // namespace nolvex
