#pragma once
// A consistent copy of a live SQLite database, and the check that a file is a sound one.

#include <QString>

#include "core/Result.h"

namespace nolvex {

// Copies the database at livePath into a new file at snapshotPath through a read-only
// connection of its own: one read transaction, so the copy is whole even while another
// connection goes on writing. The copy needs no side file.
Status snapshotDatabase(const QString& livePath, const QString& snapshotPath);

// The file is an SQLite database that opens read-only, without touching it or creating side
// files, and passes a quick check.
Status checkDatabaseFile(const QString& path);

}  // namespace nolvex
