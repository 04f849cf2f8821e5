#pragma once
// The background steps of the repository's maintenance pass.

#include <QDateTime>
#include <QStringList>
#include <optional>

#include "data/TaskQueries.h"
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
  // episode). Tray tasks and never-expiring tasks are never made missed.
  Status syncAutoStates();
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
  // back; the stored setting stays.
  Status trimNow(int days);
  Status clearAttachmentsNow(ClearAttachmentsPolicy policy);

  // Hands the tasks and markers near now and the occasions due now to the notification service,
  // with whether alerts may be shown (the switch is on and quiet hours do not cover now); then
  // lets the companion nudge the user when its rules say so.
  Status sweepNotifications(AlertSink& notifications);

 private:
  // Writes the changed row only while the stored row still equals the one read; whether it did.
  Result<bool> writeIfUnchanged(const TaskBlock& read, const TaskBlock& changed);
  // Appends one missed episode per title to the companion settings as stored, and stores them.
  Status rememberMissed(const QStringList& titles, const QDateTime& at);
  // The companion's nudge of this pass, announced only when allowed; a failure only skips it.
  Status nudge(AlertSink& notifications, const QDateTime& at, bool allowed);
};

}  // namespace nolvex
