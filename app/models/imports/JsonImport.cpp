/*
 * Turns the text of a JSON export into task rows, reading entries in parallel and keeping file
 * order. readRows splits the list and checks the limits, worker threads parse each entry and pass
 * it to toBlock, and a last pass gathers the rows and counts the entries that gave none. An entry
 * with unusable members costs only itself, but text that is not a JSON list gives no rows at all,
 * and a passed limit refuses the file. overStored is a separate step for a task that already has a
 * row: it keeps the stored values that an entry doesn't supply.
 */
#include "models/imports/JsonImport.h"

#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <numeric>

#include "core/JsonRead.h"
#include "core/LenientJson.h"
#include "models/task/ChecklistItem.h"
#include "models/task/HistoryEvent.h"
#include "models/task/TaskComment.h"
#include "models/task/TaskEnums.h"
#include "models/task/TaskProperty.h"
#include "models/task/TaskTag.h"
#include "utils/IsoDateTime.h"
#include "utils/format/CountFormat.h"
#include "utils/import/ImportLimits.h"
#include "utils/import/JsonListScanner.h"

namespace nolvex::JsonImport {

namespace {

// Whole numbers beyond this are not lengths any export wrote.
constexpr qint64 kLargestWholeSeconds = qint64(1) << 53;
// Entries read together by one thread.
constexpr size_t kEntriesPerRun = 256;

// The members of one exported object, read with the type each must have: a member of the
// wrong type spoils the whole entry; a missing or null member is absent.
class EntryReader {
 public:
  explicit EntryReader(const Json& entry) : entry_(entry) {}

  bool spoiled() const { return spoiled_; }

  // The type is not checked here, so each caller decides whether a wrong type spoils the entry or
  // is ignored.
  const Json* member(const char* key) const {
    const Json* found = jsonMember(entry_, key);
    return found && !found->is_null() ? found : nullptr;
  }

  std::optional<QString> text(const char* key) { return textIn(member(key)); }

  // A string that is no date gives none without spoiling; only a non-string spoils. So a garbled
  // createdAt falls back to the import moment, while a garbled start makes toBlock give up the
  // entry.
  std::optional<QDateTime> time(const char* key) {
    const auto written = text(key);
    return written ? readIsoDateTime(*written) : std::nullopt;
  }

  std::optional<double> number(const char* key) {
    const Json* found = member(key);
    if (!found) return std::nullopt;
    if (!found->is_number()) return spoil<double>();
    return found->get<double>();
  }

  // A number that fits a 64-bit whole number, cut towards zero.
  std::optional<qint64> wholeNumber(const char* key, qint64 low, qint64 high) {
    const auto read = number(key);
    if (!read) return std::nullopt;
    // The range is tested on the double before the cast, since casting NaN or an out-of-range
    // double to an integer is undefined behaviour. 90.7 gives 90 and -90.7 gives -90.
    if (!std::isfinite(*read) || *read < double(low) || *read > double(high)) {
      return spoil<qint64>();
    }
    return static_cast<qint64>(std::trunc(*read));
  }

  // A list that must be a list.
  const Json* list(const char* key) {
    const Json* found = member(key);
    if (found && !found->is_array()) {
      spoiled_ = true;
      return nullptr;
    }
    return found;
  }

  // A list that is ignored when it is not one.
  const Json* optionalList(const char* key) const {
    const Json* found = member(key);
    return found && found->is_array() ? found : nullptr;
  }

  std::optional<QString> textIn(const Json* found) {
    // JSON null has to be caught here as well, because textOf passes what jsonMember finds without
    // the null filter of member.
    if (!found || found->is_null()) return std::nullopt;
    if (!found->is_string()) return spoil<QString>();
    return fromUtf8(found->get_ref<const std::string&>());
  }

  // Reads from a nested object but spoils the whole entry: a checklist item whose text is a number
  // drops its task.
  std::optional<QString> textOf(const Json& object, const char* key) {
    return textIn(jsonMember(object, key));
  }

 private:
  template <class T>
  std::optional<T> spoil() {
    spoiled_ = true;
    return std::nullopt;
  }

  // Borrowed, so the entry must outlive the reader.
  const Json& entry_;
  // Once set it stays set, so toBlock can make all its reads first and ask once at the end.
  bool spoiled_ = false;
};

// Takes up to eight hex digits, with or without a leading #. Eight digits just fill 32 bits, so
// the result is never negative: "#1F" gives 31 and "FFFFFFFF" gives 4294967295. For none, toBlock
// uses kFallbackColor.
std::optional<qint64> readColor(const std::optional<QString>& written) {
  if (!written) return std::nullopt;
  QString digits = written->trimmed();
  if (digits.startsWith(u'#')) digits.remove(0, 1);
  if (digits.isEmpty() || digits.size() > 8) return std::nullopt;
  bool ok = false;
  const uint value = digits.toUInt(&ok, 16);
  if (!ok) return std::nullopt;
  return static_cast<qint64>(value);
}

QString checklistOf(EntryReader& read, const QString& id) {
  QList<ChecklistItem> items;
  if (const Json* list = read.optionalList("checklist")) {
    for (std::size_t i = 0; i < list->size(); ++i) {
      const Json& element = (*list)[i];
      if (!element.is_object()) continue;
      ChecklistItem item;
      // Built from the task's id and the element's place in the list, so reading the same file
      // again gives the same ids. Elements left out still count: if element 0 is not an object,
      // the next item ends in "-c1".
      item.id = id + QStringLiteral("-c") + QString::number(i);
      item.text = read.textOf(element, "text").value_or(QString());
      const Json* done = jsonMember(element, "done");
      // Anything but a literal true means not done, and a wrong type here doesn't spoil the entry.
      item.done = done && done->is_boolean() && done->get<bool>();
      items << item;
    }
  }
  return encodeChecklist(items);
}

QString historyOf(EntryReader& read) {
  QList<HistoryEvent> events;
  if (const Json* list = read.optionalList("history")) {
    for (const Json& element : *list) {
      if (!element.is_object()) continue;
      const auto stamp = read.textOf(element, "timestamp");
      const auto detail = read.textOf(element, "detail");
      const Json* type = jsonMember(element, "type");
      const auto at = stamp ? readIsoDateTime(*stamp) : std::nullopt;
      // An event without a readable timestamp is left out, whereas commentsOf gives such a comment
      // the import moment.
      if (!at) continue;
      const QString typeName =
          type && type->is_string() ? fromUtf8(type->get_ref<const std::string&>()) : QString();
      // An unknown type name becomes created, which keeps the event's moment and detail.
      events << HistoryEvent{*at,
                             kHistoryEventTypeNames.has(typeName)
                                 ? kHistoryEventTypeNames.fromName(typeName)
                                 : HistoryEventType::created,
                             detail.value_or(QString())};
    }
  }
  return encodeHistory(events);
}

QString commentsOf(EntryReader& read, const QString& id, const QDateTime& importMoment) {
  QList<TaskComment> comments;
  if (const Json* list = read.optionalList("comments")) {
    for (std::size_t i = 0; i < list->size(); ++i) {
      const Json& element = (*list)[i];
      if (!element.is_object()) continue;
      const auto text = read.textOf(element, "text");
      const auto at = read.textOf(element, "at");
      // Blank comments are left out; the text of the others is kept untrimmed.
      if (!text || text->trimmed().isEmpty()) continue;
      const auto when = at ? readIsoDateTime(*at) : std::nullopt;
      comments << TaskComment{id + QStringLiteral("-cm") + QString::number(i), *text,
                              when.value_or(importMoment), std::nullopt};
    }
  }
  return encodeComments(comments);
}

// A text member read leniently: anything but a string is absent.
std::optional<QString> looseText(const EntryReader& read, const char* key) {
  // Goes through member and not text, so a wrong type leaves the entry unspoiled and the caller's
  // fallback applies.
  const Json* found = read.member(key);
  if (!found || !found->is_string()) return std::nullopt;
  return fromUtf8(found->get_ref<const std::string&>());
}

}  // namespace

// Starts from the imported row and puts back the stored values that toBlock leaves unset or fills
// with fixed defaults. deleted is not among them, so the result is not deleted even when the
// stored row was. A field that toBlock starts to read must leave this list, or its imported value
// is lost.
TaskBlock overStored(const TaskBlock& imported, const TaskBlock& stored) {
  TaskBlock row = imported;
  row.trackId = stored.trackId;
  row.unscheduled = stored.unscheduled;
  row.voiceNotePath = stored.voiceNotePath;
  row.canvasStrokesJson = stored.canvasStrokesJson;
  row.completedSegmentsJson = stored.completedSegmentsJson;
  row.parentId = stored.parentId;
  row.icon = stored.icon;
  row.collectionJson = stored.collectionJson;
  row.recurrenceRule = stored.recurrenceRule;
  row.recurrenceIntervalDays = stored.recurrenceIntervalDays;
  row.weeklyTarget = stored.weeklyTarget;
  row.streakCount = stored.streakCount;
  row.streakGroupId = stored.streakGroupId;
  row.neverExpires = stored.neverExpires;
  row.trimmedAt = stored.trimmedAt;
  row.sealCodeHash = stored.sealCodeHash;
  row.sealDelayMinutes = stored.sealDelayMinutes;
  row.boardFrameJson = stored.boardFrameJson;
  row.externalUid = stored.externalUid;
  row.externalSource = stored.externalSource;
  row.adaptiveIntervalDays = stored.adaptiveIntervalDays;
  row.adaptiveEaseFactor = stored.adaptiveEaseFactor;
  return row;
}

// Only a literal true counts. readRows asks this after toBlock has accepted the entry, so the
// entry is known to be an object.
bool saidItHadMedia(const Json& entry) {
  for (const char* key : {"hasVoiceNote", "hasCanvas"}) {
    const Json* flag = jsonMember(entry, key);
    if (flag && flag->is_boolean() && flag->get<bool>()) return true;
  }
  return false;
}

// Gives none for an entry without an id or a positive time span, or with a strictly read member of
// the wrong type; other gaps are filled with defaults.
std::optional<TaskBlock> toBlock(const Json& entry, const QDateTime& importMoment) {
  if (!entry.is_object()) return std::nullopt;
  EntryReader read(entry);
  const auto id = read.text("id");
  if (!id || id->isEmpty()) return std::nullopt;
  const auto start = read.time("start");
  const auto end = read.time("end");
  // An end equal to the start is turned down too, so each row has a length above zero.
  if (!start || !end || *end <= *start) return std::nullopt;

  TaskBlock row;
  row.id = *id;
  row.title = read.text("title").value_or(QString());
  row.description = read.text("description").value_or(QString());
  row.checklistJson = checklistOf(read, row.id);
  row.colorValue = readColor(looseText(read, "color")).value_or(kFallbackColor);
  row.start = *start;
  row.end = *end;
  // Without a planned length the span itself is taken: 09:00 to 10:30 gives 5400.
  row.originalPlannedSeconds =
      read.wholeNumber("originalPlannedSeconds", -kLargestWholeSeconds, kLargestWholeSeconds)
          .value_or(start->secsTo(*end));
  row.completedSegmentsJson = QStringLiteral("[]");
  const QString state = looseText(read, "state").value_or(QString());
  // Only known state names reach the row; a missing or unknown one becomes upcoming.
  row.state = kBlockStateNames.has(state) ? state : BlockStateX::name(BlockState::upcoming);
  // A completion of 1.4 becomes 1. NaN passes through clamp, as comparisons with it are false, so
  // it is set to 0 separately below.
  row.completionRatio = std::clamp(read.number("completion").value_or(0.0), 0.0, 1.0);
  if (std::isnan(row.completionRatio)) row.completionRatio = 0;
  // The bounds make the later cast to int lossless; a rating outside them spoils the entry.
  if (const auto rating = read.wholeNumber("rating", std::numeric_limits<qint32>::min(),
                                           std::numeric_limits<qint32>::max())) {
    row.rating = static_cast<int>(*rating);
  }
  for (auto [key, field] : {std::pair{"highFocus", &row.highFocus},
                            std::pair{"excludeFromLearning", &row.excludeFromLearning}}) {
    const Json* flag = read.member(key);
    *field = flag && flag->is_boolean() && flag->get<bool>();
  }
  // An entry that names no root task is its own root.
  row.rootTaskId = read.text("rootTaskId").value_or(row.id);
  row.recurrenceId = read.text("recurrenceId");
  row.groupId = read.text("groupId");
  row.streakCount = 0;
  Json attachments = Json::array();
  if (const Json* list = read.list("attachments")) {
    for (const Json& element : *list) {
      // Stricter than tags and properties, which pass over unusable elements: one attachment that
      // is not a string drops the entry.
      if (!element.is_string()) return std::nullopt;
      attachments.push_back(element);
    }
  }
  row.attachmentsJson = dumpJson(attachments);
  row.historyJson = historyOf(read);
  row.createdAt = read.time("createdAt").value_or(importMoment);
  row.updatedAt = read.time("updatedAt").value_or(importMoment);
  row.deleted = false;
  row.unscheduled = false;
  row.neverExpires = false;
  row.trackId = QStringLiteral("default");
  const QString priority = looseText(read, "priority").value_or(QString());
  row.priority =
      kTaskPriorityNames.has(priority) ? priority : TaskPriorityX::name(TaskPriority::none);
  row.additionalPagesJson = read.text("pages");
  row.pageBlocksJson = read.text("pageBlocks");
  QStringList tags;
  if (const Json* list = read.list("tags")) {
    for (const Json& element : *list) {
      if (element.is_string()) tags << fromUtf8(element.get_ref<const std::string&>());
    }
  }
  row.tagsJson = TaskTag::encode(TaskTag::clean(tags));
  QList<TaskProperty> fields;
  if (const Json* list = read.list("properties")) {
    for (const Json& element : *list) {
      if (!element.is_object()) continue;
      if (auto field = TaskProperty::fromJson(element)) fields << *field;
    }
  }
  row.propertiesJson = TaskProperty::encode(fields);
  row.dueAt = read.time("dueAt");
  row.commentsJson = commentsOf(read, row.id, importMoment);
  // Must stay after the last read, or a wrong type found later would go unnoticed.
  if (read.spoiled()) return std::nullopt;
  return row;
}

ImportReading<Rows> readRows(std::string_view text, const QDateTime& importMoment,
                             const WorkWatch& watch) {
  using Reading = ImportReading<Rows>;
  // The list is walked first, checking its limits; its entries are then read on every core at
  // once, each on its own, and gathered in file order.
  std::vector<std::string_view> elements;
  JsonListScanner list(text);
  std::string_view element;
  for (;;) {
    if (watch.cancelled()) return Reading::stopped();
    const JsonListScanner::Step step = list.next(&element, kDeepestEntry);
    if (step == JsonListScanner::Step::end) break;
    // Not a list, or not JSON at all: nothing to import.
    if (step == JsonListScanner::Step::broken) return Reading::of(Rows{});
    if (step == JsonListScanner::Step::tooDeep) {
      return Reading::refused(
          QStringLiteral("An entry of that file nests deeper than %1 levels").arg(kDeepestEntry));
    }
    // Tested before the element is added, so a list of exactly the limit passes and the next
    // element refuses the file.
    if (elements.size() >= size_t(ImportLimits::kJsonEntries)) {
      return Reading::refused(ImportLimits::tooMany(
          QStringLiteral("That file"), ImportLimits::kJsonEntries, QStringLiteral("tasks")));
    }
    if (element.size() > size_t(ImportLimits::kJsonEntryBytes)) {
      return Reading::refused(QStringLiteral("An entry of that file is larger than ") +
                              formatCount(ImportLimits::kJsonEntryBytes / ImportLimits::kMiB) +
                              QStringLiteral(" MiB, more than any task's export"));
    }
    // These are views and not copies, so the text they point into must stay alive until the
    // parallel step is over.
    elements.push_back(element);
  }
  // One slot for each element, sized before the threads start. Each thread writes only the slots
  // of its own run, which needs no lock and keeps file order.
  std::vector<std::optional<Rows::Entry>> read(elements.size());
  // Rounded up: 600 entries make 3 runs of 256, 256 and 88, and an empty list makes none.
  std::vector<size_t> runs((elements.size() + kEntriesPerRun - 1) / kEntriesPerRun);
  std::iota(runs.begin(), runs.end(), size_t{0});
  std::atomic_bool broken = false;
  std::atomic<qint64> done = 0;
  // Returns only when the runs are finished, so the lambda can hold the locals by reference.
  QtConcurrent::blockingMap(runs, [&](size_t run) {
    const size_t last = std::min(elements.size(), (run + 1) * kEntriesPerRun);
    for (size_t i = run * kEntriesPerRun; i < last && !broken && !watch.cancelled(); ++i) {
      const Json entry = parseLenientJson(elements[i]);
      // The scan split the list without parsing its entries, so broken JSON can still turn up
      // here. It then voids the whole file, and the other threads stop at their next entry.
      if (entry.is_discarded()) {
        broken = true;
        return;
      }
      if (std::optional<TaskBlock> row = toBlock(entry, importMoment)) {
        read[i] = Rows::Entry{std::move(*row), saidItHadMedia(entry)};
      }
      // Called from several threads at once, so the watch must bear that, and counts may arrive
      // out of order.
      watch.progress(++done, static_cast<qint64>(elements.size()));
    }
  });
  // Comes before the gathering, since entries not reached before a cancel would otherwise be
  // counted as skipped.
  if (watch.cancelled()) return Reading::stopped();
  if (broken) return Reading::of(Rows{});
  Rows rows;
  rows.entries.reserve(read.size());
  for (std::optional<Rows::Entry>& entry : read) {
    if (entry) {
      rows.entries.push_back(std::move(*entry));
    } else {
      // An empty slot is an entry that parsed as JSON but gave no row.
      ++rows.skipped;
    }
  }
  return Reading::of(std::move(rows));
}

}  // namespace nolvex::JsonImport
