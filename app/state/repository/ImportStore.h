#pragma once
// Imports into the repository: calendars, inbox deliveries, challenge packs and the wipe of all
// data.

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "data/TaskQueries.h"
#include "models/calendar/IcsEvent.h"
#include "models/calendar/IcsImportSummary.h"
#include "models/challenge/ChallengePack.h"
#include "models/imports/ForeignImport.h"
#include "models/imports/ImportOutcome.h"
#include "models/imports/ImportTally.h"
#include "models/imports/ImportedContent.h"
#include "models/imports/JsonImport.h"
#include "models/inbox/InboxDelivery.h"
#include "platform/AppFolders.h"
#include "state/repository/ImportWrite.h"
#include "state/repository/StoreBase.h"

namespace nolvex {

class ImportStore : private StoreBase {
 public:
  ImportStore(std::shared_ptr<RepositoryCore> core, TaskRepository& repository)
      : StoreBase(std::move(core), repository) {}

  // ============ Imports (ImportStore.cpp) ============

  // Adds the calendar's new events as tasks of the source and moves or renames the source's
  // tasks whose events changed, as one step "Import <source>"; the planner's own exported tasks
  // coming back, completed tasks and tasks that agree are left alone. A calendar of more events
  // than ImportLimits::kCalendarEvents is refused and nothing is written.
  Result<IcsImportSummary> importIcs(const QString& text, const QString& source);
  // importIcs's write of a parsed calendar, counted into summary as it goes.
  ImportWrite calendarWrite(IcsParseResult parsed, const QString& source,
                            std::shared_ptr<IcsImportSummary> summary);
  // The names of the calendar files that still have live tasks, again after every change.
  [[nodiscard]] DatabaseWatch watchImportedSources(WatchReceiver<QStringList> receiver);
  // The live tasks imported from that calendar file.
  Result<TaskBlocks> blocksFromSource(const QString& source);
  // Moves every live task of that calendar file to the trash as one step "Forget <source>"; how
  // many it moved.
  Result<int> forgetSource(const QString& source);
  // Creates or updates the tasks of the planner's own JSON export, matched by id, as one step
  // "Import JSON": an entry that cannot be read or written is skipped and the rest go in; a
  // failure outside the entries writes nothing. Text that is not a JSON list imports nothing;
  // an export past the limits of JsonImport::readRows is refused and nothing is written.
  Result<ImportOutcome> importJson(const QString& text);
  // importJson's write of the rows read, counted into outcome as it goes.
  ImportWrite jsonWrite(std::shared_ptr<const JsonImport::Rows> rows,
                        std::shared_ptr<ImportOutcome> outcome);
  // Makes a page of each Markdown or text file and a collection of each CSV file, then turns
  // wiki links between the notes into task links, all as one step ("Import <name>" for one file,
  // "Import <n> files" for more); a file that cannot be read or made is counted, not written.
  // Files past the limits of ForeignImport::readFiles are refused and nothing is written.
  Result<ImportTally> importForeignFiles(const QList<PickedFile>& files);
  // importForeignFiles's write of the files read, counted into tally as it goes.
  ImportWrite foreignWrite(ReadyFiles ready, std::shared_ptr<ImportTally> tally);

  // ============ Writing an import (ImportStoreWrites.cpp) ============

  // Runs the whole write at once as one step under its label.
  Status writeNow(const ImportWrite& write);
  // The held step of an import written over several turns of the event loop (ImportWriteRun):
  // opened under the label, written a piece at a time, then committed as one transaction and one
  // undo step, or abandoned with nothing of it left. While it is held every other write fails at
  // once as busy. The commit runs on a worker and done is called when it ends
  // (RepositoryCore::commitHeld).
  Status holdImportStep(const QString& label, qsizetype expectedRows);
  Status writeInHeldStep(const StepBody& body);
  void commitHeldStep(std::function<void(Status)> done);
  void abandonHeldStep();
  // Makes or changes the task an inbox delivery asks for; nothing when it cannot be placed, so
  // that the inbox offers it again.
  Result<std::optional<TaskBlock>> adoptDelivery(const InboxDelivery& delivery);
  // A pack of the tasks, days counted from the local date of the earliest start.
  Result<ChallengePack> buildPackFrom(const QStringList& ids, const QString& name,
                                      const QString& description = {});
  // One task per day of the pack from the start's day, sharing one streak group; one
  // "Create block" step per task, holding the task as finally written.
  Result<TaskBlocks> importChallengePack(const ChallengePack& pack, const QDateTime& start);
  // One day of a pack as importChallengePack adds it, in the streak group; none when its start
  // or end lies beyond the storable dates.
  Result<std::optional<TaskBlock>> importChallengeDay(const ChallengeDay& day,
                                                      const QDateTime& start,
                                                      const QString& streakGroup);
  // The ids of the inbox deliveries already adopted, oldest first.
  Result<QStringList> inboxAdopted();
  // Adds the ids to the adopted list, keeping the last 500.
  Status rememberAdopted(const QStringList& ids);
  // Empties every table but the archived messages (the default lane put back, no tombstones),
  // deletes the attachments and voice folders and clears the undo history.
  Status wipeAllData(const AppFolders& folders);

 private:
  Status writeCalendarEvent(WriteStep& step, const IcsEvent& event, const QString& source,
                            const QHash<QString, TaskBlock>& byUid, IcsImportSummary& summary);
};

}  // namespace nolvex
