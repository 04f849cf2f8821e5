#pragma once
// Looks at an existing database file before the planner opens it for writing, without changing a
// byte of it: its schema version, whose file it is, and whether SQLite can read its header and
// schema.

#include <QString>

#include "core/Result.h"

namespace nolvex {

// The mark in the header of every database file the planner makes or upgrades ("NLVX").
inline constexpr int kPlannerApplicationId = 0x4E4C5658;

// Whose file it is: the planner's (by its mark, or unmarked with the task table every planner
// file has had since its first schema version, as files made before the mark are), nobody's
// yet (no mark, no schema version and no schema at all: a new planner), or another program's.
enum class DatabaseOwner { planner, nobody, anotherProgram };

struct CheckedDatabaseFile {
  int version = 0;
  DatabaseOwner owner = DatabaseOwner::nobody;
};

// The file's schema version and owner; a failure with SQLite's error when the file is not a
// database, is truncated, has a damaged schema, or cannot be read. A lock held by another
// connection is waited on for up to busyTimeoutMs.
Result<CheckedDatabaseFile> checkDatabaseFile(const QString& path, int busyTimeoutMs);

// The sentence a file of another program is refused with.
QString anotherProgramsFileMessage();

}  // namespace nolvex
