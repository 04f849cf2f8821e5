#pragma once
// What a backup archive of the application-support folder holds: the database's file name and
// the top-level files that never leave the machine in an archive.

#include <QString>
#include <QStringList>

namespace nolvex {

struct BackupLayout {
  QString databaseName;     // archived as a snapshot, never as the live file
  QStringList secretNames;  // top-level files with keys or sessions: never archived nor restored
  QStringList localNames;   // top-level files of this machine's running planner (its folder
                            // lock): never archived nor restored

  // An unbound layout knows no secret to leave out, so nothing is archived with it.
  bool isBound() const { return !databaseName.isEmpty(); }
  // The database's journal files ("-wal", "-shm", "-journal"), never archived nor restored.
  QStringList sideFileNames() const;
  // Every top-level name never archived nor restored: the secret, local and side files.
  QStringList keptOutNames() const;
};

}  // namespace nolvex
