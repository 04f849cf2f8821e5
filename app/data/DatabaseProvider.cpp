/*
 * Builds the database from the folders and clock cells; the disposal callback holds its own
 * shared_ptr, so close() runs on a live object.
 */
#include "data/DatabaseProvider.h"

#include "core/Clock.h"
#include "platform/PlatformCells.h"

namespace nolvex {

const Cell<std::shared_ptr<AppDatabase>> databaseProvider{
    "databaseProvider", [](Ref& ref) {
      auto db =
          std::make_shared<AppDatabase>(ref.read(appFoldersProvider), ref.read(clockProvider));
      ref.onDispose([db] { db->close(); });
      return db;
    }};

}  // namespace nolvex
