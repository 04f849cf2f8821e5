#pragma once
// The one-time copy of the Lite edition's data folder into this edition's support folder, run at
// start-up before anything opens the database.

#include <QString>

#include "core/Result.h"

namespace nolvex {

class AppFolders;

// The name of the Lite edition's folder beside a support folder of this edition: "Nolvex Pro"
// pairs with "Nolvex Lite", a name holding "nolvexpro" with the same name holding "nolvexlite";
// any other name pairs with itself.
QString liteFolderName(const QString& supportFolder);

// Copies the Lite tree at `from` into `to` when `from` holds a database file and `to` does not:
// true when it copied, false when there was nothing to do. Files that already exist in `to` are
// kept, symbolic links are skipped and `from` is left as it was. Each file arrives whole under its
// name, the database file last, so a copy cut short is taken up again at the next start.
Result<bool> moveLiteData(const QString& from, const QString& to);

// The start-up step: copies the Lite folder beside the support folder, if there is anything to
// copy. Never fails: an error is printed and start-up goes on.
void migrateFromLite(const AppFolders& folders);

}  // namespace nolvex
