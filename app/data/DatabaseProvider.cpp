#include "data/DatabaseProvider.h"

#include "platform/PlatformCells.h"
#include "state/Clock.h"

namespace nolvex {

const Cell<std::shared_ptr<AppDatabase>> databaseProvider{
    "databaseProvider", [](Ref& ref) {
      auto db = std::make_shared<AppDatabase>(ref.read(appFoldersProvider), ref.read(clockProvider));
      ref.onDispose([db] { db->close(); });
      return db;
    }};

}  // namespace nolvex
