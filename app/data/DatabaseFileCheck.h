#pragma once
// Looks at an existing database file before the planner opens it for writing, without changing a
// byte of it: its schema version, and whether SQLite can read its header and schema.

#include <QString>

#include "core/Result.h"

namespace nolvex {

// The file's schema version; a failure with SQLite's error when the file is not a database, is
// truncated, has a damaged schema, or cannot be read. A lock held by another connection is waited on for up
// to busyTimeoutMs.
Result<int> checkDatabaseFile(const QString& path, int busyTimeoutMs);

}  // namespace nolvex
