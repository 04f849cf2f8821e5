/*
 * Builds the lists of names kept out of backups; keptOutNames puts the side files after the stored
 * ones.
 */
#include "utils/backup/BackupLayout.h"

namespace nolvex {

QStringList BackupLayout::sideFileNames() const {
  return {databaseName + QStringLiteral("-wal"), databaseName + QStringLiteral("-shm"),
          databaseName + QStringLiteral("-journal")};
}

QStringList BackupLayout::keptOutNames() const {
  return secretNames + localNames + sideFileNames();
}

}  // namespace nolvex
