#pragma once
// The ruler's calendar: the fixed table of tick steps, tick times on the local calendar and labels.

#include <QString>
#include <array>
#include <vector>

#include "models/timeline/Instant.h"

namespace nolvex {

enum class TickUnit { second, minute, hour, day, week, month, year };

struct TickStep {
  TickUnit unit;
  int count;       // how many units one step spans
  double seconds;  // nominal length, used only to choose the step

  bool operator==(const TickStep&) const = default;
};

// The 26 steps, finest first; a month counts as 2,629,746 s and a year as 31,556,952 s.
extern const std::array<TickStep, 26> kTickSteps;

// Ticks are at least this far apart on screen.
inline constexpr double kMinTickSpacing = 96;
// A range never yields more than this many ticks plus the closing one.
inline constexpr int kMaxTicks = 4000;

// The first step whose on-screen spacing at this zoom is at least 96 px; else the last one.
const TickStep& pickTickStep(double pixelsPerSecond);

// The last tick at or before t. Day and week ticks are local midnights (a week starts on
// Monday); month and year ticks the local midnight of the month's or year's first day.
Instant floorToStep(Instant t, const TickStep& step);

// The tick after a tick. Seconds, minutes and hours advance by exact lengths; days and weeks by
// calendar days, so that a day tick stays on local midnight across a daylight-saving change.
Instant nextTick(Instant tick, const TickStep& step);

// The ticks covering [start, end]: from the floor of start while before end (at most 4,000),
// plus the tick that reaches or passes end when it lies at end exactly.
std::vector<Instant> generateTicks(Instant start, Instant end, const TickStep& step);

// "09:00", "09:15", "09:15:30" (hours as the process-wide clock choice shows them); "Mar 5" at
// midnight of an hour step and for days and weeks, with ", 2027" on 1 January; "Mar",
// "Jan 2027"; "2027".
QString formatTickLabel(Instant tick, const TickStep& step);

}  // namespace nolvex
