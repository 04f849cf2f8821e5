#include "state/repository/MonthTaskCells.h"

#include "state/repository/LaneCells.h"
#include "state/repository/RepositoryFeeds.h"
#include "state/repository/TaskStore.h"

namespace nolvex {

const Family<StreamCell<TaskBlocks>, QDate> personalMonthBlocksProvider{
    "personalMonthBlocksProvider",
    [](Ref& ref, Emitter<TaskBlocks> out, const QDate& month) {
      // Which lanes are shared decides which tasks are personal: a lane change reads again.
      (void)ref.watch(tracksProvider);
      const QDate first(month.year(), month.month(), 1);
      const QDateTime from = first.startOfDay();
      const QDateTime to = first.addMonths(1).startOfDay();
      askPerTaskChange<TaskBlocks>(ref, out, [from, to](TaskRepository& repository) {
        return repository.tasks().personalStartingWithin(from, to);
      });
    },
    kDropUnwatched};

}  // namespace nolvex
