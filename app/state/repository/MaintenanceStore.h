#pragma once
// The background steps of the repository's maintenance pass.

#include <QDateTime>
#include <QStringList>
#include <optional>

#include "data/MaintenanceQueries.h"
#include "models/shell/ShellEnums.h"
#include "state/repository/StoreBase.h"

namespace nolvex {

class AlertSink;

class MaintenanceStore : private StoreBase {
 public:
  MaintenanceStore(std::shared_ptr<RepositoryCore> core, TaskRepository& repository)
      : StoreBase(std::move(core), repository) {}

  // ============ Maintenance pass (MaintenanceStore.cpp) ============
  // Background steps: they never record an undo step nor clear the redo history, and each row
  // is written only while it is still as read, so an edit made meanwhile is never reverted.

  // Upcoming tasks whose start has come become active; upcoming or active tasks past their end
  // plus the grace of their priority become missed (with a history event and a companion
  // episode). Tray tasks and never-expiring tasks are never made missed. The whole pass at once.
  Status syncAutoStates();

  // One pass of the automatic states under way, worked through a slice of tasks at a time so
  // that the window's loop can run between its write steps: its one reading of now, where it
  // stands, and the titles of the tasks it has made missed so far, in task order.
  struct AutoStatePass {
    QDateTime at;
    std::optional<StartCursor> next;
    QStringList missedTitles;
    bool done = false;
  };
  // Tasks one slice looks at: a few milliseconds of writing.
  static constexpr int kAutoStateSlice = 100;
  AutoStatePass startAutoStates();
  // Looks at the pass's next tasks and writes their changes in one transaction; after the last
  // slice, stores one companion episode per missed title and marks the pass done. A failure ends
  // the pass (what earlier slices wrote stays).
  Status continueAutoStates(AutoStatePass& pass, int most = kAutoStateSlice);
  // Completed tasks holding files or a voice note whose last completion lies at least the
  // policy's age back, in start order; none for the policy "never".
  Result<TaskBlocks> attachmentClearCandidates(ClearAttachmentsPolicy policy);
  // Drops the references to the stored files of the stored policy's candidates (the files stay).
  Status sweepAttachmentClearing();
  // Finished tasks (completed, missed or cancelled) that ended at least that many days before
  // `at` and still hold content to trim; none when days is below 1.
  Result<TaskBlocks> retentionCandidates(qint64 days,
                                         const std::optional<QDateTime>& at = std::nullopt);
  // Empties the content of the stored retention's candidates and deletes their saved versions.
  Status applyRetention();

  // The user's confirmed choices, done at once as one step on the user's undo history (unlike
  // the background pass): the setting is stored and its candidates are trimmed ("Trim old
  // tasks") or lose their files and voice note ("Clear old attachments"). Undo gives the content
  // back; the stored setting stays. A trim taken back keeps its trimmed-at time, so the user has
  // kept that content and no later pass trims it again.
  Status trimNow(int days);
  Status clearAttachmentsNow(ClearAttachmentsPolicy policy);

  // Hands the tasks and markers near now and the occasions due now to the notification service,
  // with whether alerts may be shown (the switch is on and quiet hours do not cover now); then
  // lets the companion nudge the user when its rules say so.
  Status sweepNotifications(AlertSink& notifications);

 private:
  // The task as the automatic states leave it at `at`: missed past its deadline (with the event),
  // active once started, or nothing when neither is due. Only upcoming and active scheduled tasks
  // change; never-expiring ones are never missed.
  static std::optional<TaskBlock> autoStateOf(const TaskBlock& row, const QDateTime& at);
  // Writes the changed row only while the stored row still equals the one read; whether it did.
  Result<bool> writeIfUnchanged(const TaskBlock& read, const TaskBlock& changed);
  // Appends one missed episode per title to the companion settings as stored, and stores them.
  Status rememberMissed(const QStringList& titles, const QDateTime& at);
  // The companion's nudge of this pass, announced only when allowed; a failure only skips it.
  Status nudge(AlertSink& notifications, const QDateTime& at, bool allowed);
};

}  // namespace nolvex
