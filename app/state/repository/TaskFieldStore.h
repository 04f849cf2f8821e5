#pragma once
// The fields of tasks in the repository: titles, texts, tags, fields, comments, files, seals
// and saved checklists.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "data/DatabaseWatch.h"
#include "data/SavedListQueries.h"
#include "data/TaskQueries.h"
#include "data/WatchReceiver.h"
#include "models/task/ChecklistItem.h"
#include "models/task/StoredFile.h"
#include "models/task/TaskComment.h"
#include "models/task/TaskEnums.h"
#include "state/repository/NameCount.h"
#include "state/repository/SealCodes.h"
#include "state/repository/StoreBase.h"

namespace nolvex {

class TaskFieldStore : private StoreBase {
 public:
  TaskFieldStore(std::shared_ptr<RepositoryCore> core, TaskRepository& repository);
  ~TaskFieldStore();

  // Content edits reach every live piece of a split task as one undo step; rating, never-expires
  // and the seal stay with the one row. Each answers the changed row, nothing for an unknown id.
  Result<std::optional<TaskBlock>> setTitle(const QString& id, const QString& title);
  Result<std::optional<TaskBlock>> setDescription(const QString& id, const QString& text);
  Result<std::optional<TaskBlock>> setChecklist(const QString& id,
                                                const QList<ChecklistItem>& items);
  Result<std::optional<TaskBlock>> setPriority(const QString& id, TaskPriority priority);
  Result<std::optional<TaskBlock>> setColor(const QString& id, quint32 argb);
  Result<std::optional<TaskBlock>> setRating(const QString& id, std::optional<int> rating);
  Result<std::optional<TaskBlock>> setDueDate(const QString& id,
                                              const std::optional<QDateTime>& dueAt);
  Result<std::optional<TaskBlock>> setNeverExpires(const QString& id, bool neverExpires);
  Result<std::optional<TaskBlock>> setHighFocus(const QString& id, bool highFocus);
  // Blank text clears the icon.
  Result<std::optional<TaskBlock>> setIcon(const QString& id, const std::optional<QString>& icon);
  Result<std::optional<TaskBlock>> setTags(const QString& id, const QStringList& tags);
  Result<std::optional<TaskBlock>> addTag(const QString& id, const QString& tag);
  Result<std::optional<TaskBlock>> removeTag(const QString& id, const QString& tag);
  // Every piece gets the task's fields with this one set; a blank value removes it, a blank name
  // changes nothing.
  Result<std::optional<TaskBlock>> setProperty(const QString& id, const QString& name,
                                               const QString& value);
  Result<std::optional<TaskBlock>> removeProperty(const QString& id, const QString& name);
  // Blank text returns the task unchanged.
  Result<std::optional<TaskBlock>> addComment(const QString& id, const QString& text);
  Result<std::optional<TaskBlock>> editComment(const QString& id, const QString& commentId,
                                               const QString& text);
  Result<std::optional<TaskBlock>> deleteComment(const QString& id, const QString& commentId);
  Result<std::optional<TaskBlock>> setAttachments(const QString& id, const QStringList& paths);
  Result<std::optional<TaskBlock>> setVoiceNote(const QString& id,
                                                const std::optional<QString>& path);
  // Takes the file off its task or page block; the file on disk stays.
  Status detachFile(const StoredFile& file);
  // Appends a saved checklist's items, with fresh ids and unticked, to the page's checklist.
  Status insertChecklistSnippet(const QString& taskId, int page, const ChecklistSnippet& snippet);
  // Keeps a salted slow hash of the code, never the code; updatedAt is left alone. The hash is
  // worked out off the window's thread and the seal written on it afterwards; done gets the
  // outcome there while the receiver lives.
  void setSeal(const QString& id, const QString& code, int delayMinutes, QObject* receiver,
               std::function<void(Status)> done);
  Status clearSeal(const QString& id);
  // Whether the code opens the task's seal, worked out off the window's thread; done gets the
  // answer there while the receiver lives. Wrong without a seal; after repeated wrong codes for
  // the task no try is made until a growing wait has passed.
  void checkSealCode(const TaskBlock& task, const QString& code, QObject* receiver,
                     std::function<void(SealCheck)> done);
  // The seconds before the task's seal may be tried again after repeated wrong codes; 0 when a
  // try is allowed now.
  qint64 sealWaitSeconds(const QString& taskId) const;
  // Every file kept by a live task, its own and its pages', latest task first.
  Result<QList<StoredFile>> storedFiles();
  // The same list with no sizes read from the disk (see measureStoredFiles).
  Result<QList<StoredFile>> storedFileEntries();
  // Saves a named checklist for reuse; a blank name or an empty list does nothing.
  Status saveChecklistSnippet(const QString& name, const QList<ChecklistItem>& items);
  [[nodiscard]] DatabaseWatch watchChecklistSnippets(WatchReceiver<ChecklistSnippets> receiver);
  Status deleteChecklistSnippet(const QString& id);
  // Tags and field names of the live tasks with the number of tasks holding each, most used
  // first, ties by name.
  Result<QList<NameCount>> tagsInUse();
  Result<QList<NameCount>> propertyNamesInUse();
  // The live tasks carrying the tag once normalised, by start; none for a blank tag.
  Result<TaskBlocks> tasksTagged(const QString& tag);

 private:
  Result<std::optional<TaskBlock>> setSyncedField(const QString& id, const QString& label,
                                                  const std::function<void(TaskBlock&)>& set);
  // Changes each part's own comments (given the time of the edit) as one synced step.
  Result<std::optional<TaskBlock>> changeComments(
      const QString& id, const QString& label,
      const std::function<void(QList<TaskComment>&, const QDateTime&)>& change);

  SealCodes sealCodes_;
};

}  // namespace nolvex
