#include "state/repository/ImportedSourcesCell.h"

#include "state/repository/ImportStore.h"
#include "state/repository/RepositoryFeeds.h"

namespace nolvex {

namespace {

// The watch names the source once per live task: each name once, in alphabetical order.
QStringList distinctSourceNames(QStringList names) {
  names.removeDuplicates();
  names.sort(Qt::CaseInsensitive);
  return names;
}

}  // namespace

const StreamCell<QStringList> importedSourcesProvider{
    "importedSourcesProvider",
    [](Ref& ref, Emitter<QStringList> out) {
      feedFromWatch<QStringList, QStringList>(
          ref, out,
          [](TaskRepository& repository, WatchReceiver<QStringList> receiver) {
            return repository.imports().watchImportedSources(std::move(receiver));
          },
          distinctSourceNames);
    },
    CellOptions{.autoDispose = true}};

}  // namespace nolvex
