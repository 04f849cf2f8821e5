#include "data/SchemaUpgrade.h"

#include <QString>

namespace nolvex {

Status upgradeSchema(AppDatabase&, int fromVersion, int toVersion) {
  // Refused rather than guessed: the file stays as it is and at its version.
  return Status::failure(QStringLiteral("no upgrade from schema version %1 to %2 is available")
                             .arg(fromVersion)
                             .arg(toVersion));
}

}  // namespace nolvex
