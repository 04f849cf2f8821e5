/*
 * Writes task rows as one JSON array in UTF-8, making the text on several threads. A row's object
 * comes from writeTask in all cases: writeJsonUtf8 passes pieces of a complete list to a sink,
 * buildJsonUtf8 gathers such pieces into one byte array, and JsonTextRuns takes the rows run by
 * run while they are still being read. Each piece is made independently but joined in row order,
 * so only the brackets are added around them. On JsonTextRuns, add is called for each run and
 * finish once at the end.
 */
#include "models/export/JsonExport.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <numeric>
#include <string>

#include "models/task/TaskBlockX.h"
#include "utils/export/JsonTextWriter.h"
#include "utils/export/LocalIsoTime.h"

namespace nolvex {
namespace {

// About the length of a row's text: the bytes are reserved for every row up front.
constexpr size_t kBytesPerRow = 1024;
// Rows written together by one thread.
constexpr size_t kRowsPerRun = 500;

// The cast keeps the low 32 bits, so the result has eight digits even for a negative value:
// 0xFF2196F3 gives "#ff2196f3" and -1 gives "#ffffffff".
QString colorHex(qint64 argb) {
  return QStringLiteral("#%1").arg(static_cast<quint32>(argb), 8, 16, QLatin1Char('0'));
}

bool hasText(const std::optional<QString>& text) {
  return text && !text->isEmpty();
}

void writeIso(JsonTextWriter& json, const QDateTime& time) {
  json.value(localIsoTime(time));
}

// The caller has already written the key, so an absent text must still write null or the key would
// stand without a value.
void writeOptionalText(JsonTextWriter& json, const std::optional<QString>& text) {
  if (text) {
    json.value(*text);
  } else {
    json.null();
  }
}

template <class Items, class Fn>
void writeList(JsonTextWriter& json, const Items& items, Fn&& writeItem) {
  json.beginArray();
  for (const auto& item : items) writeItem(item);
  json.endArray();
}

// One row's object, keys in their fixed order.
void writeTask(JsonTextWriter& json, const TaskBlock& row) {
  // The cast to seconds drops any fraction: 90.9 seconds logged are written as 90.
  const auto logged =
      std::chrono::duration_cast<std::chrono::seconds>(TaskBlockX::actualDuration(row));
  json.beginObject();
  json.key("id");
  json.value(row.id);
  json.key("title");
  json.value(row.title);
  json.key("description");
  json.value(row.description);
  json.key("start");
  writeIso(json, row.start);
  json.key("end");
  writeIso(json, row.end);
  json.key("originalPlannedSeconds");
  json.value(static_cast<qint64>(row.originalPlannedSeconds));
  json.key("actualDurationSeconds");
  json.value(static_cast<qint64>(logged.count()));
  json.key("state");
  json.value(BlockStateX::name(TaskBlockX::blockState(row)));
  json.key("completion");
  json.value(TaskBlockX::computedProgress(row));
  json.key("rating");
  if (row.rating) {
    json.value(static_cast<qint64>(*row.rating));
  } else {
    json.null();
  }
  json.key("color");
  json.value(colorHex(row.colorValue));
  json.key("checklist");
  writeList(json, TaskBlockX::checklist(row), [&](const ChecklistItem& item) {
    json.beginObject();
    json.key("text");
    json.value(item.text);
    json.key("done");
    json.value(item.done);
    json.endObject();
  });
  json.key("comments");
  writeList(json, TaskBlockX::comments(row), [&](const TaskComment& comment) {
    json.beginObject();
    json.key("text");
    json.value(comment.text);
    json.key("at");
    writeIso(json, comment.at);
    json.endObject();
  });
  json.key("attachments");
  writeList(json, TaskBlockX::attachments(row), [&](const QString& path) { json.value(path); });
  json.key("hasVoiceNote");
  json.value(hasText(row.voiceNotePath));
  json.key("hasCanvas");
  json.value(hasText(row.canvasStrokesJson));
  // Unlike the keys written as null when absent, pages and pageBlocks are left out altogether when
  // missing or empty, so a reader must not expect them.
  if (hasText(row.additionalPagesJson)) {
    json.key("pages");
    json.value(*row.additionalPagesJson);
  }
  if (hasText(row.pageBlocksJson)) {
    json.key("pageBlocks");
    json.value(*row.pageBlocksJson);
  }
  json.key("rootTaskId");
  json.value(row.rootTaskId);
  json.key("isSplitSegment");
  json.value(TaskBlockX::isSplitSegment(row));
  json.key("recurrenceId");
  writeOptionalText(json, row.recurrenceId);
  json.key("groupId");
  writeOptionalText(json, row.groupId);
  json.key("highFocus");
  json.value(row.highFocus);
  json.key("excludeFromLearning");
  json.value(row.excludeFromLearning);
  json.key("tags");
  writeList(json, TaskBlockX::tags(row), [&](const QString& tag) { json.value(tag); });
  json.key("properties");
  writeList(json, TaskBlockX::properties(row), [&](const TaskProperty& field) {
    json.beginObject();
    json.key("name");
    json.value(field.name);
    json.key("value");
    json.value(field.value);
    json.endObject();
  });
  json.key("priority");
  json.value(TaskPriorityX::name(TaskBlockX::taskPriority(row)));
  json.key("dueAt");
  if (row.dueAt) {
    writeIso(json, *row.dueAt);
  } else {
    json.null();
  }
  json.key("history");
  writeList(json, TaskBlockX::history(row), [&](const HistoryEvent& event) {
    json.beginObject();
    json.key("timestamp");
    writeIso(json, event.timestamp);
    json.key("type");
    json.value(kHistoryEventTypeNames.nameOf(event.type));
    json.key("detail");
    json.value(event.detail);
    json.endObject();
  });
  json.key("createdAt");
  writeIso(json, row.createdAt);
  json.key("updatedAt");
  writeIso(json, row.updatedAt);
  json.endObject();
}

// The rows' text as the list holds it, after other rows of it when afterOthers.
std::string textOfRows(const TaskBlock* first, const TaskBlock* last, bool afterOthers) {
  JsonTextWriter json(static_cast<size_t>(last - first) * kBytesPerRow);
  json.continueList(afterOthers);
  for (const TaskBlock* row = first; row != last; ++row) writeTask(json, *row);
  return json.takeText();
}

// The rows' text in runs of kRowsPerRun, each run's text as the list holds it, so that runs can
// be written on every core at once: each row's text depends on that row alone. A cancelled
// watch, or a stop, makes every run still to come empty.
class RunTexts {
 public:
  // Rows and watch are kept as references, so both must outlive this object and the rows must not
  // change while runs are being made.
  RunTexts(const std::vector<TaskBlock>& rows, const WorkWatch& watch)
      : rows_(rows), watch_(watch) {}

  std::vector<size_t> runs() const {
    // Rounds up so that a partial run gets an index too: 1,200 rows give (1200 + 499) / 500 = 3
    // runs.
    std::vector<size_t> indexes((rows_.size() + kRowsPerRun - 1) / kRowsPerRun);
    std::iota(indexes.begin(), indexes.end(), size_t{0});
    return indexes;
  }

  // Called from several threads at once on the same object. With 1,200 rows, run 2 covers rows
  // 1000 to 1199, as its end is cut from 1500 to the list's size.
  std::string operator()(size_t run) {
    JsonTextWriter json(kRowsPerRun * kBytesPerRow);
    json.continueList(run > 0);
    const size_t last = std::min(rows_.size(), (run + 1) * kRowsPerRun);
    for (size_t i = run * kRowsPerRun; i < last; ++i) {
      if (stopped_ || watch_.cancelled()) {
        // The shared flag makes the other threads give up at their next row. The text begun here
        // is dropped, so no partial run is returned.
        stopped_ = true;
        return {};
      }
      writeTask(json, rows_[i]);
      // The atomic increment gives each row its own count across the threads, but the reports can
      // reach the watch out of order.
      watch_.progress(++written_, static_cast<qint64>(rows_.size()));
    }
    return json.takeText();
  }

  void stop() { stopped_ = true; }
  bool stopped() const { return stopped_; }

 private:
  const std::vector<TaskBlock>& rows_;
  const WorkWatch& watch_;
  std::atomic<qint64> written_ = 0;
  std::atomic_bool stopped_ = false;
};

}  // namespace

bool writeJsonUtf8(const std::vector<TaskBlock>& rows, const JsonBytesSink& sink,
                   const WorkWatch& watch) {
  // Written directly, because the closing piece below starts with a line break that an empty array
  // does not have.
  if (rows.empty()) return sink("[]");
  if (!sink("[")) return false;
  RunTexts texts(rows, watch);
  // Called once per run, in the runs' order and never two at once, as soon as the run and all
  // before it are written.
  const auto handOn = [&](bool& kept, const std::string& text) {
    // After a stop the sink is not called again for later runs. A refusal by the sink sets the
    // same flag, which also ends the runs still being written.
    if (!texts.stopped() && !sink(text)) texts.stop();
    kept = !texts.stopped();
  };
  // The functor goes in by std::ref because its atomics cannot be copied and all threads must
  // share one stop flag. The call blocks until the work is over, so the references to locals stay
  // valid.
  QtConcurrent::blockingMappedReduced<bool>(
      texts.runs(), std::ref(texts), handOn,
      QtConcurrent::OrderedReduce | QtConcurrent::SequentialReduce);
  // The array is closed only when every run was handed on; after a stop the sink is left with an
  // unfinished array and the caller gets false.
  return !texts.stopped() && sink("\n]");
}

QByteArray buildJsonUtf8(const std::vector<TaskBlock>& rows, const WorkWatch& watch) {
  if (rows.empty()) return QByteArrayLiteral("[]");
  RunTexts texts(rows, watch);
  std::vector<std::string> runs =
      QtConcurrent::blockingMapped<std::vector<std::string>>(texts.runs(), std::ref(texts));
  // Empty bytes mean cancelled, which a caller can tell from the "[]" of an empty list.
  if (texts.stopped()) return {};
  // Three bytes for the opening bracket, the line break and the closing bracket.
  size_t length = 3;
  for (const std::string& text : runs) length += text.size();
  QByteArray out;
  out.reserve(static_cast<qsizetype>(length));
  out += '[';
  for (std::string& text : runs) {
    out.append(text.data(), static_cast<qsizetype>(text.size()));
    // Swapping with an empty string releases the piece's memory at once, so the copied pieces are
    // not held beside the output until the end.
    std::string().swap(text);
  }
  out += "\n]";
  return out;
}

QString buildJson(const std::vector<TaskBlock>& rows) {
  return QString::fromUtf8(buildJsonUtf8(rows));
}

JsonTextRuns::JsonTextRuns(JsonBytesSink sink) : sink_(std::move(sink)) {}

JsonTextRuns::~JsonTextRuns() {
  // Work may still be running when the sink has refused or finish was not called; waiting here
  // keeps it from outliving this object.
  for (QFuture<std::string>& text : making_) text.waitForFinished();
}

// False means that the sink has refused, and every later call then returns false without taking
// its rows. An empty run is skipped before anything is written, so it does not open the array.
bool JsonTextRuns::add(std::vector<TaskBlock>&& run) {
  if (refused_) return false;
  if (run.empty()) return true;
  // Read before begun_ is set, so only the first run with rows is written as the start of the
  // list.
  const bool afterOthers = begun_;
  if (!begun_) {
    begun_ = true;
    refused_ = !sink_("[");
    if (refused_) return false;
  }
  making_.push_back(QtConcurrent::run([run = std::move(run), afterOthers] {
    return textOfRows(run.data(), run.data() + run.size(), afterOthers);
  }));
  // Rows are larger than their text: a reader faster than the workers would otherwise gather
  // the history while it waits. It waits here instead, for the oldest text being made.
  const auto ahead =
      static_cast<size_t>(std::max(2, 2 * QThreadPool::globalInstance()->maxThreadCount()));
  // With 8 pool threads, ahead is max(2, 16) = 16, so adding a 17th text waits for the oldest one.
  return handOnMade(ahead);
}

bool JsonTextRuns::finish() {
  if (!handOnMade(0)) return false;
  return sink_(begun_ ? "\n]" : "[]");
}

// Texts leave from the front only, so the sink gets them in the order they were added, whichever
// thread is done first. While more than leaveMaking are queued, takeResult waits for the front
// one; below that, only finished texts are handed on. Zero, as finish passes, empties the queue.
bool JsonTextRuns::handOnMade(size_t leaveMaking) {
  while (!refused_ && !making_.empty() &&
         (making_.size() > leaveMaking || making_.front().isFinished())) {
    const std::string text = making_.front().takeResult();
    making_.pop_front();
    refused_ = !sink_(text);
  }
  return !refused_;
}

}  // namespace nolvex
