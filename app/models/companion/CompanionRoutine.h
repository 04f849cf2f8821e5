#pragma once
// A routine the user taught the companion by example: named steps with offsets and lengths.

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "models/companion/StoredJson.h"

namespace nolvex {

struct RoutineStep {
  QString text;             // the title of the task the step was learned from
  std::int64_t offset = 0;  // minutes: minute of day in a lesson, after the first step in a routine
  std::int64_t duration = 15;  // minutes, above 0
  QStringList g;

  // None unless value is an object with a non-blank "t"; a wrong type under "g" is noted.
  static std::optional<RoutineStep> fromJson(const Json& value, StoredFaults* faults = nullptr);
  Json toJson() const;

  bool operator==(const RoutineStep&) const = default;
};

struct CompanionRoutine;
using CompanionRoutineList = QList<CompanionRoutine>;

struct CompanionRoutine {
  static constexpr qsizetype kMaxSteps = 20;
  static constexpr qsizetype kMaxRoutines = 24;

  QString name;  // lower case when made by a lesson
  QList<RoutineStep> steps;
  std::int64_t r = 0;
  std::int64_t timesTaught = 1;  // at least 1

  // None without a non-blank name or a readable step. Wrong types under "s", "r" and "g" fall back
  // for that field alone and are noted.
  static std::optional<CompanionRoutine> fromJson(const Json& value,
                                                  StoredFaults* faults = nullptr);
  Json toJson() const;

  // The routine a lesson makes: name trimmed and lower-cased, steps in time order (at most 20)
  // with offsets counted from the first; none for an empty name or no steps.
  static std::optional<CompanionRoutine> from(const QString& name, QList<RoutineStep> steps);
  // The list with every routine of that name replaced by this one at the end (counting one
  // more teaching), cut to the newest 24.
  static CompanionRoutineList merge(CompanionRoutineList routines, CompanionRoutine routine);
  static bool isCorrection(const CompanionRoutineList& routines, const QString& name);

  // A list, or a text holding a list; unreadable routines are skipped.
  static CompanionRoutineList decodeAll(const Json& value, StoredFaults* faults = nullptr);
  static Json encodeAll(const CompanionRoutineList& routines);

  bool operator==(const CompanionRoutine&) const = default;
};

}  // namespace nolvex
