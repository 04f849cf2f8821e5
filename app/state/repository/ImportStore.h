#pragma once
// Imports into the repository: calendars, inbox deliveries, challenge packs and the wipe of all
// data.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

#include "data/TaskQueries.h"
#include "models/calendar/IcsImportSummary.h"
#include "models/challenge/ChallengePack.h"
#include "models/imports/ImportOutcome.h"
#include "models/imports/ImportTally.h"
#include "models/imports/ImportedContent.h"
#include "models/inbox/InboxDelivery.h"
#include "platform/AppFolders.h"
#include "state/repository/StoreBase.h"

namespace nolvex {

class ImportStore : private StoreBase {
 public:
  ImportStore(std::shared_ptr<RepositoryCore> core, TaskRepository& repository)
      : StoreBase(std::move(core), repository) {}

  // ============ Imports (ImportStore.cpp) ============

  // Adds the calendar's new events as tasks of the source and moves or renames the source's
  // tasks whose events changed, as one step "Import <source>"; the planner's own exported tasks
  // coming back, completed tasks and tasks that agree are left alone.
  Result<IcsImportSummary> importIcs(const QString& text, const QString& source);
  // The names of the calendar files that still have live tasks, again after every change.
  [[nodiscard]] DatabaseWatch watchImportedSources(WatchReceiver<QStringList> receiver);
  // The live tasks imported from that calendar file.
  Result<TaskBlocks> blocksFromSource(const QString& source);
  // Moves every live task of that calendar file to the trash as one step "Forget <source>"; how
  // many it moved.
  Result<int> forgetSource(const QString& source);
  // Creates or updates the tasks of the planner's own JSON export, matched by id, as one step
  // "Import JSON": an entry that cannot be read or written is skipped and the rest go in; a
  // failure outside the entries writes nothing. Text that is not a JSON list imports nothing.
  Result<ImportOutcome> importJson(const QString& text);
  // Makes a page of each Markdown or text file and a collection of each CSV file, then turns
  // wiki links between the notes into task links, all as one step ("Import <name>" for one file,
  // "Import <n> files" for more); a file that cannot be read or made is counted, not written.
  Result<ImportTally> importForeignFiles(const QList<PickedFile>& files);
  // Makes or changes the task an inbox delivery asks for; nothing when it cannot be placed, so
  // that the inbox offers it again.
  Result<std::optional<TaskBlock>> adoptDelivery(const InboxDelivery& delivery);
  // A pack of the tasks, days counted from the local date of the earliest start.
  Result<ChallengePack> buildPackFrom(const QStringList& ids, const QString& name,
                                      const QString& description = {});
  // One task per day of the pack from the start's day, sharing one streak group; one
  // "Create block" step per task, holding the task as finally written.
  Result<TaskBlocks> importChallengePack(const ChallengePack& pack, const QDateTime& start);
  // The ids of the inbox deliveries already adopted, oldest first.
  Result<QStringList> inboxAdopted();
  // Adds the ids to the adopted list, keeping the last 500.
  Status rememberAdopted(const QStringList& ids);
  // Empties every table but the archived messages (the default lane put back, no tombstones),
  // deletes the attachments and voice folders and clears the undo history.
  Status wipeAllData(const AppFolders& folders);

 private:
};

}  // namespace nolvex
