#pragma once
// The planner's backup layout for the whole run; start-up binds it, and until then every archive
// and restore is refused rather than made without knowing which files hold secrets.

#include "core/cells/Cells.h"
#include "utils/backup/BackupLayout.h"

namespace nolvex {

extern const Cell<BackupLayout> backupLayoutProvider;

}  // namespace nolvex
