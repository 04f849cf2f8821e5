#pragma once
// Makes renames and moves in a folder durable before the work that made them reports success.

#include <QString>

#include "core/Result.h"

namespace nolvex {

// Flushes the folder's own entries (a file renamed into it).
Status syncFolderEntries(const QString& folder);
// Flushes everything written on the folder's file system (many files moved below it).
Status syncFileSystemOf(const QString& folder);

}  // namespace nolvex
