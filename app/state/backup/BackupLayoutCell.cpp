#include "state/backup/BackupLayoutCell.h"

namespace nolvex {

const Cell<BackupLayout> backupLayoutProvider{"backupLayoutProvider",
                                              [](Ref&) { return BackupLayout{}; }};

}  // namespace nolvex
