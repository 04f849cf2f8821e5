#pragma once
// What the nudge rules remember between checks: the last nudge, how many were sent, the farewell.

#include <QDateTime>
#include <cstdint>
#include <optional>

#include "core/Json.h"

namespace nolvex {

struct NudgeMemory {
  std::optional<QDateTime> lastNudgeAt;
  std::int64_t nudgesSent = 0;  // never lowered
  bool gaveUp = false;

  NudgeMemory sent(const QDateTime& now) const;
  NudgeMemory stopped(const QDateTime& now) const;

  // "l", "i" and "g", each only when set.
  Json toJson() const;
  // A non-object gives the empty memory; each key of another type reads as unset.
  static NudgeMemory fromJson(const Json& value);

  bool operator==(const NudgeMemory&) const = default;
};

}  // namespace nolvex
