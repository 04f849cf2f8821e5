/*
 * Converts taught routines between stored JSON and memory, and builds and merges those a lesson
 * produces. Reading is lenient: a bad step or field is dropped on its own, and a routine is lost
 * only when it has no usable name or no readable step. A new lesson passes through from, which
 * settles name, order and offsets, and then merge, which replaces the namesake and trims the list.
 * Names are compared exactly, so merge and isCorrection rely on callers using the lower-cased form
 * that from makes.
 */
#include "models/companion/CompanionRoutine.h"

#include <algorithm>

namespace nolvex {

std::optional<RoutineStep> RoutineStep::fromJson(const Json& value, StoredFaults* faults) {
  if (!value.is_object()) return std::nullopt;
  const Json* text = storedMember(value, "t");
  if (!text || isBlankText(*text)) return std::nullopt;
  RoutineStep step;
  step.text = storedText(*text);
  if (const Json* offset = storedMember(value, "o"); offset && offset->is_number()) {
    step.offset = truncatedNumber(*offset);
  }
  if (const Json* duration = storedMember(value, "d"); duration && duration->is_number()) {
    // A length of zero or less leaves the default of 15; 0.5 truncates to 0 and so gives 15 too.
    if (const auto minutes = truncatedNumber(*duration); minutes > 0) step.duration = minutes;
  }
  if (const Json* g = storedMember(value, "g")) {
    if (g->is_array()) {
      for (const Json& element : *g) {
        // Entries that are not texts are skipped without a note; only a "g" that is no list at all
        // is noted.
        if (element.is_string()) step.g.append(storedText(element));
      }
    } else if (faults) {
      faults->note("g");
    }
  }
  return step;
}

Json RoutineStep::toJson() const {
  Json json = Json::object();
  json["t"] = toUtf8(text);
  json["o"] = offset;
  json["d"] = duration;
  if (!g.isEmpty()) {
    Json list = Json::array();
    for (const auto& entry : g) list.push_back(toUtf8(entry));
    json["g"] = std::move(list);
  }
  return json;
}

std::optional<CompanionRoutine> CompanionRoutine::fromJson(const Json& value,
                                                           StoredFaults* faults) {
  if (!value.is_object()) return std::nullopt;
  const Json* name = storedMember(value, "n");
  if (!name || isBlankText(*name)) return std::nullopt;
  CompanionRoutine routine;
  routine.name = storedText(*name);
  if (const Json* steps = storedMember(value, "s")) {
    if (!steps->is_array() && faults) faults->note("s");
    routine.steps = decodeList<RoutineStep>(
        *steps, [faults](const Json& element) { return RoutineStep::fromJson(element, faults); });
  }
  // Tested after decoding, so a list whose entries are all unreadable counts as having no steps.
  if (routine.steps.isEmpty()) return std::nullopt;
  routine.r = strictInteger(value, "r", faults).value_or(0);
  // A stored 0 or negative count is raised to 1, the value a missing count also gets.
  routine.timesTaught = std::max<std::int64_t>(strictInteger(value, "g", faults).value_or(1), 1);
  return routine;
}

Json CompanionRoutine::toJson() const {
  Json json = Json::object();
  json["n"] = toUtf8(name);
  json["r"] = r;
  // Left out at 1 because fromJson fills in 1 for a missing "g".
  if (timesTaught != 1) json["g"] = timesTaught;
  json["s"] = encodeList(steps);
  return json;
}

std::optional<CompanionRoutine> CompanionRoutine::from(const QString& name,
                                                       QList<RoutineStep> steps) {
  const QString cleanName = name.trimmed().toLower();
  if (cleanName.isEmpty() || steps.isEmpty()) return std::nullopt;
  // Stable, so steps starting at the same minute keep their taught order. Sorting has to precede
  // the cut and the shift below: it makes the earliest 20 survive and puts the smallest offset in
  // front.
  std::stable_sort(steps.begin(), steps.end(),
                   [](const RoutineStep& a, const RoutineStep& b) { return a.offset < b.offset; });
  if (steps.size() > kMaxSteps) steps.resize(kMaxSteps);
  const std::int64_t first = steps.front().offset;
  // Minutes of the day become minutes after the first step: 540, 555 and 600 turn into 0, 15 and
  // 60.
  for (auto& step : steps) step.offset -= first;
  CompanionRoutine routine;
  routine.name = cleanName;
  routine.steps = std::move(steps);
  return routine;
}

CompanionRoutineList CompanionRoutine::merge(CompanionRoutineList routines,
                                             CompanionRoutine routine) {
  const auto same = [&](const CompanionRoutine& stored) { return stored.name == routine.name; };
  if (auto it = std::find_if(routines.begin(), routines.end(), same); it != routines.end()) {
    // The count continues from the stored routine, so one taught twice before becomes 3; a new
    // name keeps the count it came with.
    routine.timesTaught = it->timesTaught + 1;
    routine.r = 0;
  }
  routines.removeIf(same);
  routines.append(std::move(routine));
  // Replaced routines move to the end, so the front holds those taught longest ago and the cut
  // drops them first.
  if (routines.size() > kMaxRoutines) routines.remove(0, routines.size() - kMaxRoutines);
  return routines;
}

bool CompanionRoutine::isCorrection(const CompanionRoutineList& routines, const QString& name) {
  return std::any_of(routines.begin(), routines.end(),
                     [&](const CompanionRoutine& routine) { return routine.name == name; });
}

CompanionRoutineList CompanionRoutine::decodeAll(const Json& value, StoredFaults* faults) {
  return decodeList<CompanionRoutine>(
      listOrListText(value), [faults](const Json& element) { return fromJson(element, faults); });
}

Json CompanionRoutine::encodeAll(const CompanionRoutineList& routines) {
  return encodeList(routines);
}

}  // namespace nolvex
