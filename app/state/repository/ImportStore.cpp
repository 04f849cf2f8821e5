/*
 * Turns calendar text, challenge packs and inbox deliveries into tasks, builds packs from existing
 * tasks, and wipes the stored data. A calendar is parsed first and then described as an
 * ImportWrite, whose phases share one heap-held Calendar: the first phase indexes the source's
 * tasks by UID, and the second compares each event with that index. Pack days are written one step
 * at a time and tied together by a common streak group id. Deliveries go through the task, page
 * and field stores of the repository, and the row is read again where several writes may have
 * changed it. Failures travel back as Result or Status values.
 */
#include <QDir>
#include <QHash>
#include <algorithm>

#include "core/Ids.h"
#include "data/AppDatabase.h"
#include "data/AppStatsQueries.h"
#include "models/calendar/IcsParser.h"
#include "models/inbox/InboxDeliveries.h"
#include "models/task/ChecklistItem.h"
#include "models/task/HistoryEvent.h"
#include "models/task/TaskBlockX.h"
#include "models/task/TaskEnums.h"
#include "state/repository/ImportStore.h"
#include "state/repository/PageStore.h"
#include "state/repository/RepositoryCore.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskLaneStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/UndoManager.h"
#include "utils/import/ImportLimits.h"

namespace nolvex {

namespace {

// Must equal the ending the calendar export writes; with another value, UIDs bearing this one
// would no longer lead back to their tasks.
constexpr auto kOwnUidSuffix = "@tarpin";
constexpr qint64 kMinutesPerDay = 1440;

// The location and the description, each trimmed and left out when blank, a blank line apart.
QString eventNotes(const IcsEvent& event) {
  QStringList parts;
  for (const auto& part : {event.location, event.description}) {
    if (part && !part->trimmed().isEmpty()) parts << part->trimmed();
  }
  return parts.join(QStringLiteral("\n\n"));
}

// The task id of a UID the planner's own calendar export wrote, or none.
std::optional<QString> ownTaskId(const QString& uid) {
  const QLatin1String suffix(kOwnUidSuffix);
  // A UID that is nothing but the suffix holds no id and gives none, while "abc@tarpin" gives
  // "abc".
  if (!uid.endsWith(suffix) || uid.size() == suffix.size()) return std::nullopt;
  return uid.left(uid.size() - suffix.size());
}

}  // namespace

Result<IcsImportSummary> ImportStore::importIcs(const QString& text, const QString& source) {
  using Outcome = Result<IcsImportSummary>;
  IcsParseResult parsed = parseIcs(text);
  if (parsed.tooManyEvents) {
    return Outcome::failure(
        ImportLimits::tooMany(source, ImportLimits::kCalendarEvents, QStringLiteral("events")));
  }
  // Shared because the phases built by calendarWrite keep their own reference and count into it
  // while writeNow runs; the totals are read only after the write has succeeded.
  auto summary = std::make_shared<IcsImportSummary>();
  if (Status written = writeNow(calendarWrite(std::move(parsed), source, summary)); !written) {
    return Outcome::failure(written.error());
  }
  return Outcome::success(*summary);
}

// Nothing is written here: the returned phases do the work when run. They capture shared pointers
// rather than references to the parameters, so the write can outlive this call.
ImportWrite ImportStore::calendarWrite(IcsParseResult parsed, const QString& source,
                                       std::shared_ptr<IcsImportSummary> summary) {
  summary->unreadable = parsed.unreadable;
  // What every event's write reads: the source's tasks by UID, read once when the write begins.
  struct Calendar {
    QList<IcsEvent> events;
    QString source;
    QHash<QString, TaskBlock> byUid;
  };
  auto calendar = std::make_shared<Calendar>(Calendar{std::move(parsed.events), source, {}});
  // Has to come before the events phase, since with byUid still empty every event would look new.
  // With no events the phase has zero units and the query is not made.
  const ImportPhase readSource{[calendar] { return calendar->events.isEmpty() ? 0 : 1; },
                               [this, calendar](WriteStep&, qsizetype) {
                                 auto ofSource = db_->getBlocksFromSource(calendar->source);
                                 if (!ofSource) return Status::failure(ofSource.error());
                                 for (const TaskBlock& row : *ofSource) {
                                   // Tasks without a UID fall under the empty key, and a later row
                                   // with the same UID replaces the earlier one.
                                   calendar->byUid.insert(row.externalUid.value_or(QString()), row);
                                 }
                                 return Status::success();
                               }};
  const ImportPhase events{[calendar] { return calendar->events.size(); },
                           [this, calendar, summary](WriteStep& step, qsizetype unit) {
                             return writeCalendarEvent(step, calendar->events[unit],
                                                       calendar->source, calendar->byUid, *summary);
                           }};
  // Counted from the shared calendar because parsed.events has been moved out by now.
  const qsizetype rows = calendar->events.size();
  return ImportWrite{QStringLiteral("Import ") + source, {readSource, events}, rows};
}

// Decides between three results for one event: left alone, added, or updated. Counters rise only
// after the row is saved, and a failure is returned to the caller.
Status ImportStore::writeCalendarEvent(WriteStep& step, const IcsEvent& event,
                                       const QString& source,
                                       const QHash<QString, TaskBlock>& byUid,
                                       IcsImportSummary& summary) {
  // An event exported from a task that is still live stands for that task, so adding it would make
  // a copy. When the task is no longer live, the event is treated like any other and can be added
  // under a new id.
  if (const auto own = ownTaskId(event.uid)) {
    auto live = db_->isLiveBlock(*own);
    if (!live) return Status::failure(live.error());
    if (*live) {
      ++summary.unchanged;
      return Status::success();
    }
  }
  const QDateTime at = step.now();
  const auto found = byUid.constFind(event.uid);
  if (found == byUid.constEnd()) {
    auto lane =
        repository_.lanes().resolveTrackForRange(event.start, event.end, QStringLiteral("default"));
    if (!lane) return Status::failure(lane.error());
    TaskBlock row;
    row.id = newId();
    // A new task is the root of its own family, so both ids agree.
    row.rootTaskId = row.id;
    row.title = event.title;
    row.description = eventNotes(event);
    row.colorValue = repository_.tasks().nextAutoColor();
    row.start = event.start;
    row.end = event.end;
    row.originalPlannedSeconds = event.start.secsTo(event.end);
    // When no lane is found for the range, the task is still added: it keeps the default lane's id
    // but is marked unscheduled.
    row.trackId = lane->value_or(QStringLiteral("default"));
    row.unscheduled = !lane->has_value();
    row.state = BlockStateX::name(BlockState::upcoming);
    row.priority = TaskPriorityX::name(TaskPriority::none);
    for (QString* list : {&row.checklistJson, &row.completedSegmentsJson, &row.attachmentsJson,
                          &row.tagsJson, &row.propertiesJson, &row.commentsJson}) {
      *list = QStringLiteral("[]");
    }
    row.historyJson = encodeHistory(
        {HistoryEvent{at, HistoryEventType::created, QStringLiteral("Imported from ") + source}});
    row.externalUid = event.uid;
    row.externalSource = source;
    row.createdAt = at;
    row.updatedAt = at;
    if (Status saved = writeBlock(step, std::nullopt, row); !saved) return saved;
    ++summary.added;
    if (event.repeats) ++summary.repeating;
    return Status::success();
  }
  const TaskBlock& before = *found;
  const bool moved = before.start != event.start || before.end != event.end;
  const bool renamed = before.title != event.title;
  // Only start, end and title are compared, so an event whose description or location alone
  // changed counts as unchanged. A completed task keeps its times and title whatever the calendar
  // now says.
  if (TaskBlockX::blockState(before) == BlockState::completed || (!moved && !renamed)) {
    ++summary.unchanged;
    return Status::success();
  }
  TaskBlock copy = before;
  copy.start = event.start;
  copy.end = event.end;
  copy.title = event.title;
  copy.originalPlannedSeconds = event.start.secsTo(event.end);
  // One history entry is made per update; an event both moved and renamed is recorded as moved,
  // though the new title is stored too.
  copy = moved ? withHistory(copy, HistoryEventType::moved, QStringLiteral("Moved by ") + source)
               : withHistory(copy, HistoryEventType::titleChanged,
                             QStringLiteral("Renamed by ") + source);
  // A rename alone keeps the lane, and a task that is unscheduled stays so. A moved task whose new
  // range finds no lane becomes unscheduled instead of failing the import.
  if (moved && !copy.unscheduled) {
    auto lane =
        repository_.lanes().resolveTrackForRange(copy.start, copy.end, copy.trackId, copy.id);
    if (!lane) return Status::failure(lane.error());
    if (lane.value()) {
      copy.trackId = **lane;
    } else {
      copy.unscheduled = true;
    }
  }
  if (Status saved = writeBlock(step, before, copy); !saved) return saved;
  ++summary.updated;
  if (event.repeats) ++summary.repeating;
  return Status::success();
}

Result<TaskBlocks> ImportStore::blocksFromSource(const QString& source) {
  return db_->getBlocksFromSource(source);
}

Result<ChallengePack> ImportStore::buildPackFrom(const QStringList& ids, const QString& name,
                                                 const QString& description) {
  ChallengePack pack{.name = name, .description = description};
  TaskBlocks tasks;
  for (const QString& id : ids) {
    auto row = db_->getBlock(id);
    if (!row) return Result<ChallengePack>::failure(row.error());
    // An id with no stored row is passed over, so the pack may hold fewer days than ids.
    if (row.value()) tasks.push_back(**row);
  }
  // The code below takes the first task, which an empty list does not have; the pack then carries
  // just its name and description.
  if (tasks.empty()) return Result<ChallengePack>::success(pack);
  // The earliest task must come first, as its date is day 0 and later offsets are counted from it.
  // Tasks with equal starts keep the order of the ids.
  std::stable_sort(tasks.begin(), tasks.end(),
                   [](const TaskBlock& a, const TaskBlock& b) { return a.start < b.start; });
  const QDate startDay = tasks.front().start.toLocalTime().date();
  for (const TaskBlock& row : tasks) {
    const QDateTime start = row.start.toLocalTime();
    ChallengeDay day;
    // Counts calendar dates, not spans of 24 hours: local starts of 23:30 and 00:15 the next night
    // are days 0 and 1, though 45 minutes apart.
    day.day = startDay.daysTo(start.date());
    day.title = row.title.trimmed().isEmpty() ? QStringLiteral("Untitled") : row.title.trimmed();
    // Minutes since local midnight, so 14:45 becomes 14 * 60 + 45 = 885.
    day.at = start.time().hour() * 60 + start.time().minute();
    // Whole minutes, kept between 1 and one day: 90 seconds gives 1, a task of no length also
    // gives 1, and 30 hours gives 1440.
    day.minutes = std::clamp<qint64>(row.start.secsTo(row.end) / 60, 1, kMinutesPerDay);
    for (const ChecklistItem& item : TaskBlockX::checklist(row)) day.steps << item.text;
    pack.days << day;
  }
  return Result<ChallengePack>::success(pack);
}

Result<TaskBlocks> ImportStore::importChallengePack(const ChallengePack& pack,
                                                    const QDateTime& start) {
  // Made once per import, so the days share it while a second import of the same pack forms a
  // separate group.
  const QString streakGroup = newId();
  TaskBlocks written;
  for (const ChallengeDay& day : pack.days) {
    auto task = importChallengeDay(day, start, streakGroup);
    // Stops at the first failure; the days before it were written in steps of their own and are
    // not undone here.
    if (!task) return Result<TaskBlocks>::failure(task.error());
    if (task.value()) written.push_back(**task);
  }
  return Result<TaskBlocks>::success(std::move(written));
}

Result<std::optional<TaskBlock>> ImportStore::importChallengeDay(const ChallengeDay& day,
                                                                 const QDateTime& start,
                                                                 const QString& streakGroup) {
  using Outcome = Result<std::optional<TaskBlock>>;
  const QDateTime localStart = start.toLocalTime();
  const qint64 startMinute = localStart.time().hour() * 60 + localStart.time().minute();
  // An entry whose start or end lies beyond the storable dates is left out, like one that has
  // no usable day; the others are added.
  const std::optional<ChallengePlacement> placed = day.placedFrom(localStart.date(), startMinute);
  if (!placed) return Outcome::success(std::nullopt);
  // Creation and the later additions share one step, so the task is not left without its streak
  // group or checklist if the second write fails.
  auto task = inStep(QStringLiteral("Create block"), [&](WriteStep& step) {
    auto created =
        repository_.tasks().createBlock(placed->start, placed->end, {.title = day.title});
    if (!created) return created;
    TaskBlock copy = std::move(created).value();
    copy.streakGroupId = streakGroup;
    if (!day.steps.isEmpty()) {
      QList<ChecklistItem> items;
      for (qsizetype i = 0; i < day.steps.size(); ++i) {
        // The item id is the task id plus its index, such as "T-s0" and "T-s1" for task T, which
        // keeps the ids distinct within the task.
        items.append(
            {.id = copy.id + QStringLiteral("-s") + QString::number(i), .text = day.steps[i]});
      }
      copy.checklistJson = encodeChecklist(items);
    }
    // No earlier row is passed although createBlock has just made one, so the finished task is
    // written as a creation rather than as a change.
    if (Status saved = writeBlock(step, std::nullopt, copy); !saved) {
      return Result<TaskBlock>::failure(saved.error());
    }
    return Result<TaskBlock>::success(copy);
  });
  if (!task) return Outcome::failure(task.error());
  return Outcome::success(std::move(task).value());
}

Result<QStringList> ImportStore::inboxAdopted() {
  auto stats = db_->getAppStats();
  if (!stats) return Result<QStringList>::failure(stats.error());
  // A missing stats row is handled like a row whose adopted column is unset.
  return Result<QStringList>::success(
      InboxDeliveries::decodeAdopted(stats.value() ? (*stats)->inboxAdoptedJson : std::nullopt));
}

Status ImportStore::rememberAdopted(const QStringList& ids) {
  auto adopted = inboxAdopted();
  // Returning here matters: encoding without the stored list would replace it with the new ids
  // alone.
  if (!adopted) return Status::failure(adopted.error());
  const QString encoded = InboxDeliveries::encodeAdopted(*adopted, ids);
  return repository_.settings().writeAppStats(
      [&](AppStatsCompanion& columns) { columns.inboxAdoptedJson = encoded; });
}

Status ImportStore::wipeAllData(const AppFolders& folders) {
  if (Status wiped = db_->wipeAllData(); !wiped) return wiped;
  // Done only once the tables are emptied, since the old steps refer to rows that are gone; a
  // failed wipe keeps the history.
  core_->undo().clear();
  auto support = folders.applicationSupport();
  // The tables are already empty at this point, so this failure concerns the folders alone.
  if (!support) return Status::failure(support.error());
  for (const char* name : {"attachments", "voice"}) {
    QDir folder(QDir(*support).filePath(QString::fromLatin1(name)));
    if (folder.exists()) folder.removeRecursively();
  }
  return Status::success();
}

}  // namespace nolvex

namespace nolvex {

// A form response becomes a row of its target collection, or an unscheduled task when there is no
// such collection; an API task becomes a block with its notes and tags.
Result<std::optional<TaskBlock>> ImportStore::adoptDelivery(const InboxDelivery& delivery) {
  using Outcome = Result<std::optional<TaskBlock>>;
  const auto readBack = [&](const QString& id) -> Outcome { return db_->getBlock(id); };
  if (const auto* form = std::get_if<FormResponse>(&delivery.kind)) {
    if (!form->target.isEmpty()) {
      auto target = db_->getBlock(form->target);
      if (!target) return Outcome::failure(target.error());
      // A target that no longer exists, or is not a collection, falls through to the plain task
      // below, so the answers are still kept.
      if (target.value() && (*target)->collectionJson) {
        auto row = repository_.pages().addRow(form->target, form->title);
        if (!row || !row.value()) return row;
        for (const auto& [name, value] : form->properties()) {
          if (auto set = repository_.fields().setProperty((*row)->id, name, value); !set) {
            return Outcome::failure(set.error());
          }
        }
        // The row returned by addRow predates the properties set above, so it is fetched again.
        return readBack((*row)->id);
      }
    }
    auto created = repository_.tasks().createUnscheduled(form->title);
    if (!created) return Outcome::failure(created.error());
    QStringList lines{QStringLiteral("From the form \"%1\":").arg(form->formTitle)};
    for (const auto& [name, value] : form->values) lines << name + QStringLiteral(": ") + value;
    return repository_.fields().setDescription(created->id, lines.join(QLatin1Char('\n')));
  }
  // std::get throws if the delivery holds another kind, so a kind added to the variant needs its
  // own branch before this line.
  const auto& sent = std::get<ApiTask>(delivery.kind);
  const QDateTime start = sent.start.value_or(now());
  // A given length wins; otherwise a task with a start gets 30 minutes and one without gets 60. A
  // task sent at 10:00 with neither spans 10:00 to 11:00 but is marked unscheduled.
  const qint64 minutes = sent.minutes.value_or(sent.start ? 30 : 60);
  auto created = repository_.tasks().createBlock(start, start.addSecs(minutes * 60),
                                                 {.title = sent.title, .unscheduled = !sent.start});
  if (!created) return Outcome::failure(created.error());
  if (!sent.notes.isEmpty()) {
    if (auto described = repository_.fields().setDescription(created->id, sent.notes); !described)
      return described;
  }
  if (!sent.tags.isEmpty()) {
    if (auto tagged = repository_.fields().setTags(created->id, sent.tags); !tagged) return tagged;
  }
  return readBack(created->id);
}

}  // namespace nolvex
