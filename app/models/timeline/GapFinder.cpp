/*
 * Finds start times for a task of a given length between busy spans. Busy time is clipped to the
 * window and merged, the free stretches between are read off, and each stretch offers at most its
 * first fitting start, until the candidate limit is reached.
 */
#include "models/timeline/GapFinder.h"

#include <algorithm>

namespace nolvex {
namespace {

constexpr int kFirstOfferedHour = 7;
constexpr int kLastOfferedHour = 22;

// Busy time inside the window, merged into disjoint spans in time order.
std::vector<TimeSpan> mergedBusy(Instant from, Instant to, const std::vector<TimeSpan>& busy) {
  std::vector<TimeSpan> clipped;
  for (const TimeSpan& span : busy) {
    // Spans that only touch the window's edge take no time from it and are left out.
    if (span.end > from && span.start < to) {
      clipped.push_back({std::max(span.start, from), std::min(span.end, to)});
    }
  }
  std::stable_sort(clipped.begin(), clipped.end(),
                   [](const TimeSpan& a, const TimeSpan& b) { return a.start < b.start; });
  std::vector<TimeSpan> merged;
  for (const TimeSpan& span : clipped) {
    // Merging relies on the sort by start; touching spans join too, so no empty stretch arises
    // between them.
    if (!merged.empty() && span.start <= merged.back().end) {
      merged.back().end = std::max(merged.back().end, span.end);
    } else {
      merged.push_back(span);
    }
  }
  return merged;
}

std::vector<TimeSpan> freeStretches(Instant from, Instant to, const std::vector<TimeSpan>& busy) {
  std::vector<TimeSpan> free;
  Instant cursor = from;
  for (const TimeSpan& span : mergedBusy(from, to, busy)) {
    if (span.start > cursor) free.push_back({cursor, span.start});
    cursor = std::max(cursor, span.end);
  }
  if (to > cursor) free.push_back({cursor, to});
  return free;
}

// Tests the start's local hour only: 22:45 passes, whatever the task's end.
bool isOfferedHour(Instant t) {
  const int hour = toLocalDateTime(t).time().hour();
  return hour >= kFirstOfferedHour && hour <= kLastOfferedHour;
}

}  // namespace

Instant snapUp15(Instant t) {
  const QDateTime local = toLocalDateTime(t);
  const Micros intoMinute = std::chrono::seconds(local.time().second()) +
                            (t - std::chrono::floor<std::chrono::seconds>(t));
  const int minute = local.time().minute();
  if (minute % 15 == 0 && intoMinute == Micros(0)) return t;
  // 10:07:30 loses 30 seconds and gains 8 minutes, giving 10:15; 10:15:01 goes on to 10:30.
  return t - intoMinute + std::chrono::minutes(15 - minute % 15);
}

std::vector<GapCandidate> findGaps(Micros duration, Instant from, Instant to,
                                   const std::vector<TimeSpan>& busy) {
  std::vector<GapCandidate> candidates;
  if (duration <= Micros(0) || !(to > from)) return candidates;
  for (const TimeSpan& stretch : freeStretches(from, to, busy)) {
    // Steps by whole hours from the snapped start: a stretch from 05:20 tries 05:30 and 06:30,
    // then offers 07:30.
    for (Instant t = snapUp15(stretch.start); t <= stretch.end; t += std::chrono::hours(1)) {
      // Later starts would end later still, so the stretch is done.
      if (t + duration > stretch.end) break;
      if (isOfferedHour(t)) {
        candidates.push_back({t, t + duration});
        break;
      }
    }
    if (static_cast<int>(candidates.size()) == kMaxGapCandidates) break;
  }
  return candidates;
}

}  // namespace nolvex
