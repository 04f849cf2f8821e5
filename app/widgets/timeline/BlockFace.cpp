/*
 * Turns one stored task row into the values its timeline block is drawn from. blockFaceOf looks
 * the state name up in a fixed table, which settles tone, opacity and whether a next step is
 * wanted, then adds priority colour, tags, label and checklist marks. The checklist is read last
 * but one, into the face already begun.
 */
#include "widgets/timeline/BlockFace.h"

#include "core/Json.h"
#include "models/task/ChecklistItem.h"
#include "models/task/PriorityColors.h"
#include "models/task/TaskBlockX.h"
#include "utils/format/DateTimeFormat.h"

namespace nolvex {
namespace {

struct StateLook {
  const char* name;
  BlockTone tone;
  double opacity;
  bool nextStep;
  bool progress;
};

// By stored state name; an unknown name reads as upcoming.
constexpr StateLook kStates[] = {
    {"upcoming", BlockTone::live, 1, true, true},
    {"active", BlockTone::live, 1, true, true},
    {"completed", BlockTone::completed, 0.85, false, false},
    {"missed", BlockTone::failed, 0.88, false, false},
    {"partial", BlockTone::live, 0.9, false, true},
    {"cancelled", BlockTone::failed, 0.88, false, true},
};

const StateLook& stateLookOf(const QString& name) {
  for (const StateLook& look : kStates) {
    if (name == QLatin1String(look.name)) return look;
  }
  // The fallback is the first entry, so upcoming has to stay at the top of the table.
  return kStates[0];
}

std::optional<QRgb> priorityColorOf(const QString& name) {
  const TaskPriority priority = TaskPriorityX::fromName(name);
  if (priority == TaskPriority::none) return std::nullopt;
  return priorityColor(priority);
}

// Valid JSON of another kind, such as an object, also gives an empty array, so callers can loop
// over the result without a check.
Json jsonArray(const QString& text) {
  QString error;
  Json parsed = parseJson(text, &error);
  return error.isEmpty() && parsed.is_array() ? parsed : Json::array();
}

bool hasHabitTag(const QString& tagsJson) {
  for (const Json& tag : jsonArray(tagsJson)) {
    // The type test has to come first, since only a string can be read as one. Trimming and
    // lower-casing let " Habit " match.
    if (tag.is_string() && fromUtf8(tag.get<std::string>()).trimmed().toLower() == "habit")
      return true;
  }
  return false;
}

void readChecklist(const TaskBlock& task, bool wantsNextStep, BlockFace& face) {
  const qint64 length = task.start.msecsTo(task.end);
  for (const Json& element : jsonArray(task.checklistJson)) {
    // A step that does not read is skipped, never the whole list.
    const Result<ChecklistItem> item = ChecklistItem::fromJson(element);
    if (!item) continue;
    // Once set, the next step is kept, so later open steps do not replace it.
    if (wantsNextStep && !item->done && !face.nextStep) face.nextStep = item->text;
    // Without a positive length the division below has no meaning. The next step is taken before
    // this test, so such a task can still show one.
    if (length <= 0 || !item->targetAt) continue;
    const qint64 offset = task.start.msecsTo(*item->targetAt);
    // Both ends count: in a 60-minute task a target 15 minutes after the start gives 900000 /
    // 3600000 = 0.25, and one at the very end gives 1.
    if (offset < 0 || offset > length) continue;
    face.checkpoints.push_back({static_cast<double>(offset) / length, item->done});
  }
}

QString rangeLabelOf(const QDateTime& start, const QDateTime& end) {
  return formatTimeRange(start, end, QStringLiteral(" – "));
}

}  // namespace

// Works on a copy and changes the label alone; progress, checkpoints and dates still follow the
// task's stored times.
BlockFace BlockFace::showingRange(const QDateTime& start, const QDateTime& end) const {
  BlockFace face = *this;
  face.rangeLabel = rangeLabelOf(start, end);
  return face;
}

BlockFace blockFaceOf(const TaskBlock& task) {
  const StateLook& state = stateLookOf(task.state);
  BlockFace face;
  face.id = task.id;
  face.color = static_cast<QRgb>(task.colorValue);
  face.tone = state.tone;
  face.opacity = state.opacity;
  // Tested by name because missed tasks share the failed tone. It must be set before openDueAt is
  // decided below.
  face.cancelled = task.state == QLatin1String("cancelled");
  face.showsProgress = state.progress;
  face.progress = TaskBlockX::computedProgress(task);
  face.priorityColor = priorityColorOf(task.priority);
  face.habit = hasHabitTag(task.tagsJson);
  face.highFocus = task.highFocus;
  face.grouped = task.groupId.has_value();
  face.title = task.title;
  face.icon = task.icon;
  face.rangeLabel = rangeLabelOf(task.start, task.end);
  readChecklist(task, state.nextStep, face);
  // A missed task keeps its due date, so pastDueAt can hold for it.
  if (task.state != QLatin1String("completed") && !face.cancelled) face.openDueAt = task.dueAt;
  face.sealedFrom = TaskBlockX::sealedFrom(task);
  return face;
}

}  // namespace nolvex
