/*
 * Edits the single fields of a task, and lists the files, tags and field names that live tasks
 * hold. Most setters encode their value first and pass a small callback to setSyncedField, which
 * goes through mutateSynced; rating, expiry and seal use plain mutate instead. Tags, properties
 * and comments are stored as encoded lists, so changing one entry means decoding the list,
 * altering it and storing it whole. The file list is built from task rows and pages, and each
 * entry records where its path was found, which detachFile later needs to remove that reference.
 * Seal codes are digested and checked through callbacks that reach the caller only while its
 * receiver exists.
 */
#include <QPointer>
#include <algorithm>
#include <map>

#include "core/Ids.h"
#include "core/Json.h"
#include "data/AppDatabase.h"
#include "data/TaskSubsetQueries.h"
#include "models/task/TaskBlockX.h"
#include "models/task/TaskComment.h"
#include "models/task/TaskProperty.h"
#include "models/task/TaskTag.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"

namespace nolvex {

namespace {

// Most used first, ties by name.
QList<NameCount> ranked(const std::map<QString, int>& counts) {
  // With counts a 1, b 3 and c 3 the result is b, c, a.
  QList<NameCount> list;
  for (const auto& [name, count] : counts) list.append({count, name});
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
    return a.count != b.count ? a.count > b.count : a.name < b.name;
  });
  return list;
}

}  // namespace

TaskFieldStore::TaskFieldStore(std::shared_ptr<RepositoryCore> core, TaskRepository& repository)
    : StoreBase(std::move(core), repository) {}

TaskFieldStore::~TaskFieldStore() = default;

// The common way for setters that need no history event. The callback works on a copy of whichever
// row mutateSynced hands in, so it should touch only its own field and leave its captured values
// intact for a further row.
Result<std::optional<TaskBlock>> TaskFieldStore::setSyncedField(
    const QString& id, const QString& label, const std::function<void(TaskBlock&)>& set) {
  return mutateSynced(
      id,
      [&](const TaskBlock& current) {
        TaskBlock copy = current;
        set(copy);
        copy.updatedAt = now();
        return copy;
      },
      label);
}

Result<std::optional<TaskBlock>> TaskFieldStore::setTitle(const QString& id, const QString& title) {
  // The key is built from the task's id, so every rename of one task uses the same key, and
  // descriptions have a separate one.
  letCompanionRead(id, title, QStringLiteral("title:") + id);
  // Calls mutateSynced directly because the changed row has to pass through withHistory, which
  // setSyncedField does not do. The event keeps the new title as its detail.
  return mutateSynced(
      id,
      [&](const TaskBlock& current) {
        TaskBlock copy = current;
        copy.title = title;
        return withHistory(copy, HistoryEventType::titleChanged, title);
      },
      QStringLiteral("Rename block"));
}

Result<std::optional<TaskBlock>> TaskFieldStore::setDescription(const QString& id,
                                                                const QString& text) {
  // Runs before the change is attempted, so the text is handed over whether or not the edit then
  // succeeds.
  letCompanionRead(id, text, QStringLiteral("desc:") + id);
  return setSyncedField(id, QStringLiteral("Edit description"),
                        [&](TaskBlock& row) { row.description = text; });
}

Result<std::optional<TaskBlock>> TaskFieldStore::setChecklist(const QString& id,
                                                              const QList<ChecklistItem>& items) {
  // Encoded once outside the callback, so each row it runs on gets the same text.
  const QString encoded = encodeChecklist(items);
  return setSyncedField(id, QStringLiteral("Edit checklist"),
                        [&](TaskBlock& row) { row.checklistJson = encoded; });
}

Result<std::optional<TaskBlock>> TaskFieldStore::setPriority(const QString& id,
                                                             TaskPriority priority) {
  return setSyncedField(id, QStringLiteral("Set priority"),
                        [&](TaskBlock& row) { row.priority = TaskPriorityX::name(priority); });
}

Result<std::optional<TaskBlock>> TaskFieldStore::setColor(const QString& id, quint32 argb) {
  return mutateSynced(
      id,
      [&](const TaskBlock& current) {
        TaskBlock copy = current;
        copy.colorValue = argb;
        return withHistory(copy, HistoryEventType::colorChanged, QString());
      },
      QStringLiteral("Change color"));
}

Result<std::optional<TaskBlock>> TaskFieldStore::setRating(const QString& id,
                                                           std::optional<int> rating) {
  // Uses mutate, not mutateSynced as title and color do. The number is stored as passed in, with
  // no range check here.
  return mutate(
      id,
      [&](const TaskBlock& current) {
        TaskBlock copy = current;
        copy.rating = rating;
        // The event's detail is readable text: a rating of 4 gives "4★", and taking the rating
        // away gives "Cleared".
        return withHistory(
            copy, HistoryEventType::ratingSet,
            rating ? QString::number(*rating) + QStringLiteral("★") : QStringLiteral("Cleared"));
      },
      QStringLiteral("Rate block"));
}

Result<std::optional<TaskBlock>> TaskFieldStore::setDueDate(const QString& id,
                                                            const std::optional<QDateTime>& dueAt) {
  return setSyncedField(id, QStringLiteral("Set due date"),
                        [&](TaskBlock& row) { row.dueAt = dueAt; });
}

Result<std::optional<TaskBlock>> TaskFieldStore::setNeverExpires(const QString& id,
                                                                 bool neverExpires) {
  return mutate(
      id,
      [&](const TaskBlock& current) {
        TaskBlock copy = current;
        copy.neverExpires = neverExpires;
        copy.updatedAt = now();
        // The label depends on the direction, so switching the setting on and off are told apart
        // by name.
        return copy;
      },
      neverExpires ? QStringLiteral("Never expires") : QStringLiteral("Expires again"));
}

Result<std::optional<TaskBlock>> TaskFieldStore::setHighFocus(const QString& id, bool highFocus) {
  return setSyncedField(id, QStringLiteral("Toggle focus"),
                        [&](TaskBlock& row) { row.highFocus = highFocus; });
}

Result<std::optional<TaskBlock>> TaskFieldStore::setIcon(const QString& id,
                                                         const std::optional<QString>& icon) {
  // No icon, an empty one and one of spaces alone all end as null, so the row never holds a blank
  // icon from here.
  const QString trimmed = icon.value_or(QString()).trimmed();
  return setSyncedField(id, QStringLiteral("Set icon"), [&](TaskBlock& row) {
    row.icon = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
  });
}

Result<std::optional<TaskBlock>> TaskFieldStore::setTags(const QString& id,
                                                         const QStringList& tags) {
  // Cleaning happens here, so addTag and removeTag can pass on plain lists and still store them in
  // the same form.
  const QString encoded = TaskTag::encode(TaskTag::clean(tags));
  return setSyncedField(id, QStringLiteral("Set tags"),
                        [&](TaskBlock& row) { row.tagsJson = encoded; });
}

Result<std::optional<TaskBlock>> TaskFieldStore::addTag(const QString& id, const QString& tag) {
  auto stored = db_->getBlock(id);
  // A failed read or a task that is not there goes back to the caller as it is, with nothing
  // written.
  if (!stored || !stored.value()) return stored;
  return setTags(id, TaskBlockX::tags(**stored) << tag);
}

Result<std::optional<TaskBlock>> TaskFieldStore::removeTag(const QString& id, const QString& tag) {
  auto stored = db_->getBlock(id);
  if (!stored || !stored.value()) return stored;
  QStringList tags = TaskBlockX::tags(**stored);
  // The argument is brought to its normal form before comparing, so the caller need not type the
  // tag exactly as it is stored.
  tags.removeAll(TaskTag::normalize(tag));
  return setTags(id, tags);
}

Result<std::optional<TaskBlock>> TaskFieldStore::setProperty(const QString& id, const QString& name,
                                                             const QString& value) {
  using Outcome = Result<std::optional<TaskBlock>>;
  auto stored = db_->getBlock(id);
  if (!stored || !stored.value()) return stored;
  const QString normalName = TaskProperty::normalizeName(name);
  // A name with nothing left after normalizing changes nothing and gives none, the same answer as
  // for a task that does not exist.
  if (normalName.isEmpty()) return Outcome::success(std::nullopt);
  QList<TaskProperty> fields = TaskBlockX::properties(**stored);
  // Drops every field whose normal name matches, which also clears out duplicates spelled
  // differently. The new value then goes to the end: with fields A and B, setting A leaves B, A.
  fields.removeIf([&](const TaskProperty& field) {
    return TaskProperty::normalizeName(field.name) == normalName;
  });
  // A blank value means removal, so nothing is added back. Any other value is stored untrimmed.
  if (!value.trimmed().isEmpty()) fields.append({normalName, value});
  const QString encoded = TaskProperty::encode(fields);
  return setSyncedField(id, QStringLiteral("Set field"),
                        [&](TaskBlock& row) { row.propertiesJson = encoded; });
}

Result<std::optional<TaskBlock>> TaskFieldStore::removeProperty(const QString& id,
                                                                const QString& name) {
  // The empty value makes setProperty drop the field without adding a new one.
  return setProperty(id, name, QString());
}

// Decodes the comments of the row, lets change edit the list in place and stores it whole. The
// add, edit and delete methods differ only in that callback and the label.
Result<std::optional<TaskBlock>> TaskFieldStore::changeComments(
    const QString& id, const QString& label,
    const std::function<void(QList<TaskComment>&, const QDateTime&)>& change) {
  // Taken once, so a new or edited comment and the row's updatedAt carry the same time, on each
  // row the callback runs for.
  const QDateTime at = now();
  return mutateSynced(
      id,
      [&](const TaskBlock& current) {
        QList<TaskComment> comments = TaskBlockX::comments(current);
        change(comments, at);
        TaskBlock copy = current;
        copy.commentsJson = encodeComments(comments);
        copy.updatedAt = at;
        return copy;
      },
      label);
}

Result<std::optional<TaskBlock>> TaskFieldStore::addComment(const QString& id,
                                                            const QString& text) {
  const QString trimmed = text.trimmed();
  // Blank text is not an error: the caller gets the stored task back unchanged.
  if (trimmed.isEmpty()) return db_->getBlock(id);
  // A task can have many comments, so the key ends in a new id to keep them apart. That id is not
  // the one the stored comment gets below.
  letCompanionRead(id, trimmed, QStringLiteral("comment:") + id + QLatin1Char(':') + newId());
  // Each part gets a comment of its own id.
  return changeComments(id, QStringLiteral("Add comment"),
                        [&](QList<TaskComment>& comments, const QDateTime& at) {
                          comments.append(TaskComment{newId(), trimmed, at, std::nullopt});
                        });
}

Result<std::optional<TaskBlock>> TaskFieldStore::editComment(const QString& id,
                                                             const QString& commentId,
                                                             const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return db_->getBlock(id);
  return changeComments(id, QStringLiteral("Edit comment"),
                        [&](QList<TaskComment>& comments, const QDateTime& at) {
                          for (TaskComment& comment : comments) {
                            if (comment.id != commentId) continue;
                            comment.text = trimmed;
                            // Only the text and the edit time change; the comment keeps its id and
                            // the time it was written.
                            comment.edited = at;
                          }
                        });
}

Result<std::optional<TaskBlock>> TaskFieldStore::deleteComment(const QString& id,
                                                               const QString& commentId) {
  return changeComments(
      id, QStringLiteral("Delete comment"), [&](QList<TaskComment>& comments, const QDateTime&) {
        comments.removeIf([&](const TaskComment& comment) { return comment.id == commentId; });
      });
}

Result<std::optional<TaskBlock>> TaskFieldStore::setAttachments(const QString& id,
                                                                const QStringList& paths) {
  // The paths are stored as one JSON array that replaces the earlier one, so callers pass the full
  // list. An empty list is stored as an empty array, not as null.
  Json list = Json::array();
  for (const QString& path : paths) list.push_back(toUtf8(path));
  const QString encoded = dumpJson(list);
  return setSyncedField(id, QStringLiteral("Update attachments"),
                        [&](TaskBlock& row) { row.attachmentsJson = encoded; });
}

Result<std::optional<TaskBlock>> TaskFieldStore::setVoiceNote(const QString& id,
                                                              const std::optional<QString>& path) {
  return setSyncedField(id, QStringLiteral("Update voice note"),
                        [&](TaskBlock& row) { row.voiceNotePath = path; });
}

void TaskFieldStore::setSeal(const QString& id, const QString& code, int delayMinutes,
                             QObject* receiver, std::function<void(Status)> done) {
  // The seal is written in this callback, once the digest is ready, so done is the sign that it is
  // stored. The QPointer becomes null when the receiver is destroyed.
  sealCodes_.digest(code, [this, id, delayMinutes, receiver = QPointer<QObject>(receiver),
                           done = std::move(done)](const QString& digest) {
    auto sealed = mutate(
        id,
        [&](const TaskBlock& current) {
          TaskBlock copy = current;
          // The row keeps the digest and not the code itself.
          copy.sealCodeHash = digest;
          copy.sealDelayMinutes = delayMinutes;
          return copy;
        },
        QStringLiteral("Set seal"));
    // Only the answer depends on the receiver: the seal is stored even if it is gone. A null
    // receiver means that done is never called.
    if (receiver) done(sealed ? Status::success() : Status::failure(sealed.error()));
  });
}

Status TaskFieldStore::clearSeal(const QString& id) {
  auto cleared = mutate(
      id,
      [&](const TaskBlock& current) {
        TaskBlock copy = current;
        // Digest and delay are cleared together, since setSeal writes them as a pair.
        copy.sealCodeHash.reset();
        copy.sealDelayMinutes.reset();
        return copy;
      },
      QStringLiteral("Remove seal"));
  return cleared ? Status::success() : Status::failure(cleared.error());
}

void TaskFieldStore::checkSealCode(const TaskBlock& task, const QString& code, QObject* receiver,
                                   std::function<void(SealCheck)> done) {
  // Wraps done so that both ways out below drop the answer when the receiver no longer exists.
  const auto answer = [receiver = QPointer<QObject>(receiver),
                       done = std::move(done)](SealCheck check) {
    if (receiver) done(check);
  };
  // A task without a seal answers wrong, and does so within this call, without asking sealCodes_.
  if (!task.sealCodeHash) return answer(SealCheck::wrong);
  // The hash comes from the task passed in, not from a fresh read, so the caller should hold a
  // current row. The task's id is also what sealWaitSeconds asks about.
  sealCodes_.check(task.id, *task.sealCodeHash, code, now(), answer);
}

qint64 TaskFieldStore::sealWaitSeconds(const QString& taskId) const {
  return sealCodes_.secondsToWait(taskId, now());
}

// Collecting and measuring are two steps: storedFileEntries works from the task rows alone, and
// the list is measured afterwards.
Result<QList<StoredFile>> TaskFieldStore::storedFiles() {
  auto entries = storedFileEntries();
  if (!entries) return entries;
  QList<StoredFile> files = std::move(entries).value();
  measureStoredFiles(files);
  return Result<QList<StoredFile>>::success(std::move(files));
}

Result<QList<StoredFile>> TaskFieldStore::storedFileEntries() {
  using Outcome = Result<QList<StoredFile>>;
  // The query may return tasks that hold no file after all; these simply add no entries in the
  // loops below.
  auto tasks = db_->getLiveBlocksThatMayHoldFiles();
  if (!tasks) return Outcome::failure(tasks.error());
  QList<StoredFile> files;
  for (const TaskBlock& task : *tasks) {
    const QString title =
        task.title.trimmed().isEmpty() ? QStringLiteral("Untitled task") : task.title.trimmed();
    const auto add = [&](const QString& path, StoredFileKind kind, std::optional<int> page,
                         std::optional<QString> pageBlockId) {
      // Files of the task itself have neither page nor block id, while files inside a page have
      // both. detachFile tells the two apart by this.
      files.append(StoredFile{path, kind, task.id, title, task.trackId, task.start, std::nullopt,
                              page, std::move(pageBlockId)});
    };
    for (const QString& path : TaskBlockX::attachments(task)) {
      add(path, StoredFileKind::attachment, std::nullopt, std::nullopt);
    }
    if (task.voiceNotePath) {
      add(*task.voiceNotePath, StoredFileKind::voiceNote, std::nullopt, std::nullopt);
    }
    // Pages count from 1. One that yields no layout is passed over, so the remaining pages are
    // still listed.
    for (int page = 1; page <= TaskBlockX::pageCount(task); ++page) {
      auto layout = TaskBlockX::pageLayoutFor(task, page);
      if (!layout) continue;
      for (const PageBlock& block : layout->allBlocks()) {
        const bool voice = block.kind == PageBlockKind::voiceClip;
        if (!voice && block.kind != PageBlockKind::file) continue;
        // The first link is the block's file path. A block without links, or with a blank first
        // one, has no file to list.
        if (block.links.isEmpty() || block.links.first().trimmed().isEmpty()) continue;
        add(block.links.first(), voice ? StoredFileKind::voiceNote : StoredFileKind::attachment,
            page, block.id);
      }
    }
  }
  // Latest start first. The stable sort keeps the files of one task in the order they were added:
  // attachments, voice note, then pages from the first on.
  std::stable_sort(files.begin(), files.end(),
                   [](const StoredFile& a, const StoredFile& b) { return a.start > b.start; });
  return Outcome::success(std::move(files));
}

Status TaskFieldStore::saveChecklistSnippet(const QString& name,
                                            const QList<ChecklistItem>& items) {
  const QString trimmed = name.trimmed();
  // A blank name or an empty list saves nothing and still counts as success.
  if (trimmed.isEmpty() || items.isEmpty()) return Status::success();
  return db_->upsertChecklistSnippet(
      ChecklistSnippetsCompanion::insert(newId(), trimmed, encodeChecklist(items), now()));
}

DatabaseWatch TaskFieldStore::watchChecklistSnippets(WatchReceiver<ChecklistSnippets> receiver) {
  return db_->watchChecklistSnippets(std::move(receiver));
}

Status TaskFieldStore::deleteChecklistSnippet(const QString& id) {
  return db_->deleteChecklistSnippet(id);
}

Result<QList<NameCount>> TaskFieldStore::tagsInUse() {
  using Outcome = Result<QList<NameCount>>;
  auto lists = db_->getLiveTagLists();
  if (!lists) return Outcome::failure(lists.error());
  std::map<QString, int> counts;
  for (const QString& list : *lists) {
    for (const QString& tag : TaskTag::decode(list)) ++counts[tag];
  }
  return Outcome::success(ranked(counts));
}

Result<QList<NameCount>> TaskFieldStore::propertyNamesInUse() {
  using Outcome = Result<QList<NameCount>>;
  auto lists = db_->getLivePropertyLists();
  if (!lists) return Outcome::failure(lists.error());
  std::map<QString, int> counts;
  for (const QString& list : *lists) {
    // A set per task makes the count mean tasks, not fields: a task holding the same name twice
    // and another holding it once give 2.
    QSet<QString> names;
    for (const TaskProperty& field : TaskProperty::decode(list)) {
      names.insert(field.name);
    }
    for (const QString& name : names) ++counts[name];
  }
  return Outcome::success(ranked(counts));
}

Result<TaskBlocks> TaskFieldStore::tasksTagged(const QString& tag) {
  const QString normal = TaskTag::normalize(tag);
  // A tag with nothing left after normalizing matches no task, so the database is not asked.
  if (normal.isEmpty()) return Result<TaskBlocks>::success({});
  // SQL finds every row carrying the tag and the few in other forms; decoding settles those.
  auto candidates = TaskSubsetQueries::rowsThatMayCarryTag(*db_, normal);
  if (!candidates) return candidates;
  TaskBlocks tagged = std::move(candidates).value();
  std::erase_if(tagged, [&](const TaskBlock& row) {
    return !TaskTag::decode(row.tagsJson).contains(normal);
  });
  return Result<TaskBlocks>::success(std::move(tagged));
}

}  // namespace nolvex

namespace nolvex {

// Removes the task's reference to the file and does not touch the file itself. A task that no
// longer exists has nothing to detach and counts as success.
Status TaskFieldStore::detachFile(const StoredFile& file) {
  auto task = db_->getBlock(file.blockId);
  if (!task) return Status::failure(task.error());
  if (!task.value()) return Status::success();
  // Both values are needed to find a page block. With either one missing, the file is treated as
  // belonging to the task itself.
  if (!file.page || !file.pageBlockId) {
    if (file.kind == StoredFileKind::voiceNote) {
      auto cleared = setVoiceNote(file.blockId, std::nullopt);
      return cleared ? Status::success() : Status::failure(cleared.error());
    }
    QStringList paths = TaskBlockX::attachments(**task);
    // Takes out one matching entry, so a path attached twice stays listed once.
    paths.removeOne(file.path);
    auto kept = setAttachments(file.blockId, paths);
    return kept ? Status::success() : Status::failure(kept.error());
  }
  auto blocks = TaskBlockX::pageBlocksFor(**task, *file.page);
  if (!blocks) return Status::failure(blocks.error());
  QList<PageBlock> unlinked;
  for (const PageBlock& block : *blocks) {
    // The block may be nested, so the replacement is tried on each top-level block, and the
    // results together form the full page to write back.
    unlinked << block.replaceDescendant(*file.pageBlockId, [](const PageBlock& holder) {
      PageBlock copy = holder;
      // The block stays in the page without links, and storedFileEntries then skips it.
      copy.links.clear();
      return copy;
    });
  }
  return repository_.pages().setPageBlocks(file.blockId, *file.page, unlinked);
}

// Adds the snippet's items after those already on the page. Both lists are read in full before
// anything is written, so one that cannot be read ends in a failure and leaves the stored
// checklist as it is.
Status TaskFieldStore::insertChecklistSnippet(const QString& taskId, int page,
                                              const ChecklistSnippet& snippet) {
  auto task = db_->getBlock(taskId);
  if (!task) return Status::failure(task.error());
  if (!task.value()) return Status::success();
  QList<ChecklistItem> items;
  // The first page's checklist is read from the task row, and a page number below 1 is treated as
  // the first.
  if (page <= 1) {
    items = TaskBlockX::checklist(**task);
  } else {
    auto pages = TaskBlockX::additionalPages(**task);
    if (!pages) return Status::failure(pages.error());
    // Additional pages begin at page 2, so page 2 is index 0 and page 3 is index 1. A page beyond
    // the stored ones starts from an empty list: with one additional page, page 3 gives 1 < 1,
    // which is false.
    if (page - 2 < pages->size()) {
      auto existing = pages->at(page - 2).checklist();
      if (!existing) return Status::failure(existing.error());
      items = *existing;
    }
  }
  auto added = decodeChecklist(snippet.itemsJson);
  if (!added) return Status::failure(added.error());
  QHash<QString, QString> newIds;
  // New ids let the same snippet be inserted more than once without clashes. All are assigned
  // before any item is copied, because a child may come before its parent in the list.
  for (const ChecklistItem& item : *added) newIds.insert(item.id, newId());
  for (const ChecklistItem& item : *added) {
    // Only text, effort and parent are carried over; any other field of the item starts at its
    // default.
    ChecklistItem copy;
    copy.id = newIds.value(item.id);
    copy.text = item.text;
    copy.effort = item.effort;
    // Points the child at the new id of its parent. A parent that is not in the snippet is
    // dropped, and the item is added without one.
    if (item.parentId && newIds.contains(*item.parentId))
      copy.parentId = newIds.value(*item.parentId);
    items << copy;
  }
  return repository_.pages().setPageChecklist(taskId, page, items);
}

}  // namespace nolvex
