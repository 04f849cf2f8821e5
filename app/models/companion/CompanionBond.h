#pragma once
// The standing of the companion with the user: when they met and were last seen, and a few counts.

#include <QDateTime>
#include <cstdint>

#include "models/companion/StoredJson.h"

namespace nolvex {

struct CompanionBond {
  QDateTime met;
  QDateTime seen;
  std::int64_t sessions = 1;     // at least 1
  std::int64_t tasks = 0;        // at least 0
  std::int64_t chats = 0;        // at least 0
  std::int64_t awaySeconds = 0;  // at least 0

  static CompanionBond fresh(const QDateTime& now);
  // Any bad content gives the fresh bond for now; a wrong type is also noted in faults.
  static CompanionBond fromJson(const Json& object, const QDateTime& now,
                                StoredFaults* faults = nullptr);
  Json toJson() const;

  bool operator==(const CompanionBond&) const = default;
};

}  // namespace nolvex
