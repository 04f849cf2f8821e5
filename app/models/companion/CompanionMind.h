#pragma once
// The companion's mood: two numbers and when they were read; carried, never changed by the planner.

#include <QDateTime>
#include <QString>

#include "models/companion/StoredJson.h"

namespace nolvex {

enum class MindState { bouncy, content, drowsy, low, pleased, prickly, restless, steady, sulky };

inline constexpr EnumNames<MindState, 9> kMindStateNames{
    {"bouncy", "content", "drowsy", "low", "pleased", "prickly", "restless", "steady", "sulky"},
    MindState::steady};

struct CompanionMind {
  double valence = 0.18;  // -1..1
  double energy = 0.5;    // 0..1
  QDateTime at;

  static CompanionMind fresh(const QDateTime& now);
  // Any bad content gives the fresh mind for now; a wrong type is also noted in faults.
  static CompanionMind fromJson(const Json& object, const QDateTime& now,
                                StoredFaults* faults = nullptr);
  Json toJson() const;

  MindState state() const;
  // For diagnostics, e.g. "CompanionMind(steady, v=0.18, e=0.50)".
  QString description() const;

  bool operator==(const CompanionMind&) const = default;
};

}  // namespace nolvex
