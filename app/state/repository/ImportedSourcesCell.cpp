#include "state/repository/ImportedSourcesCell.h"

#include "state/repository/ImportStore.h"
#include "state/repository/RepositoryFeeds.h"

namespace nolvex {

const StreamCell<QStringList> importedSourcesProvider{"importedSourcesProvider",
                                                      watching(&ImportStore::watchImportedSources),
                                                      CellOptions{.autoDispose = true}};

}  // namespace nolvex
