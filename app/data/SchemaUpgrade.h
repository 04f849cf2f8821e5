#pragma once
// Bringing a database file of an older schema version to the current one.

#include "core/Result.h"

namespace nolvex {

class AppDatabase;

// Runs, inside the opening's transaction, every upgrade step between the two versions.
Status upgradeSchema(AppDatabase& db, int fromVersion, int toVersion);

}  // namespace nolvex
