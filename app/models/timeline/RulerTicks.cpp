/*
 * Chooses how far apart ruler ticks stand, generates them and words their labels. pickTickStep
 * maps the zoom to an entry of kTickSteps, and generateTicks floors the start to that step, then
 * advances with nextTick. Second, minute and hour steps advance by exact durations, while longer
 * ones go through the local calendar, because days, months and years vary in length.
 * formatTickLabel needs the same step to choose the wording.
 */
#include "models/timeline/RulerTicks.h"

#include <QLocale>
#include <QTime>

#include "utils/format/DateTimeFormat.h"

namespace nolvex {
namespace {

// Nominal lengths, a year being twelve of these months. They serve only to compare steps with the
// zoom; month and year ticks come from calendar dates.
constexpr double kMonth = 2629746;
constexpr double kYear = 31556952;

QString monthName(int month) {
  return QLocale::c().monthName(month, QLocale::ShortFormat);
}

// Removes the part of t beyond a whole number of `unitSeconds`-long units of its local time of
// day; exact lengths keep a repeated daylight-saving hour from jumping back an hour.
Instant floorWithinHour(Instant t, int localUnitValue, int count, qint64 unitSeconds,
                        qint64 belowUnitMicros) {
  // For 10:37:20 and a 15-minute step, 37 % 15 leaves 7 minutes, which go together with the 20
  // seconds, giving 10:30.
  const qint64 extraUnits = localUnitValue % count;
  return t - Micros(extraUnits * unitSeconds * 1000000 + belowUnitMicros);
}

qint64 microsIntoSecond(Instant t) {
  const qint64 us = microsOf(t) % 1000000;
  // The remainder takes the sign of the dividend, so before 1970 it can be negative: -300000
  // becomes 700000.
  return us < 0 ? us + 1000000 : us;
}

QString clockLabel(const QDateTime& local) {
  // Seconds appear only when they are not zero, so whole minutes keep the short form even at a
  // one-second step.
  if (local.time().second() == 0) return formatClock(local);
  return formatClock(local, true);
}

QString dayLabel(const QDateTime& local) {
  const QDate date = local.date();
  return date.month() == 1 && date.day() == 1 ? formatDateYear(local) : formatDate(local);
}

}  // namespace

// Must stay sorted by ascending seconds, since pickTickStep takes the first entry that is wide
// enough. The array's size is fixed in its type, so adding a step means changing that too.
const std::array<TickStep, 26> kTickSteps = {{
    {TickUnit::second, 1, 1},         {TickUnit::second, 5, 5},
    {TickUnit::second, 15, 15},       {TickUnit::second, 30, 30},
    {TickUnit::minute, 1, 60},        {TickUnit::minute, 5, 300},
    {TickUnit::minute, 15, 900},      {TickUnit::minute, 30, 1800},
    {TickUnit::hour, 1, 3600},        {TickUnit::hour, 3, 10800},
    {TickUnit::hour, 6, 21600},       {TickUnit::hour, 12, 43200},
    {TickUnit::day, 1, 86400},        {TickUnit::day, 2, 172800},
    {TickUnit::week, 1, 604800},      {TickUnit::week, 2, 1209600},
    {TickUnit::month, 1, kMonth},     {TickUnit::month, 3, kMonth * 3},
    {TickUnit::month, 6, kMonth * 6}, {TickUnit::year, 1, kYear},
    {TickUnit::year, 2, kYear * 2},   {TickUnit::year, 5, kYear * 5},
    {TickUnit::year, 10, kYear * 10}, {TickUnit::year, 25, kYear * 25},
    {TickUnit::year, 50, kYear * 50}, {TickUnit::year, 100, kYear * 100},
}};

const TickStep& pickTickStep(double pixelsPerSecond) {
  for (const TickStep& step : kTickSteps) {
    if (step.seconds * pixelsPerSecond >= kMinTickSpacing) return step;
  }
  // When zoomed out so far that nothing reaches the spacing, the widest step is used anyway.
  return kTickSteps.back();
}

Instant floorToStep(Instant t, const TickStep& step) {
  const QDateTime local = toLocalDateTime(t);
  const QDate date = local.date();
  const QTime time = local.time();
  switch (step.unit) {
    case TickUnit::second:
      return floorWithinHour(t, time.second(), step.count, 1, microsIntoSecond(t));
    case TickUnit::minute:
      return floorWithinHour(t, time.minute(), step.count, 60,
                             qint64{time.second()} * 1000000 + microsIntoSecond(t));
    case TickUnit::hour:
      // Integer division drops to a multiple of the count: 17:45 with a 6-hour step gives 12:00
      // local time.
      return localInstantAt(date, QTime(time.hour() / step.count * step.count, 0));
    case TickUnit::day:
      return startOfLocalDay(date);
    case TickUnit::week:
      // Qt numbers Monday as 1, so a Thursday (4) goes back 3 days to Monday.
      return startOfLocalDay(date.addDays(1 - date.dayOfWeek()));
    case TickUnit::month:
      // Months are counted from zero for the division: August with a 3-month step gives 7 / 3 * 3
      // + 1 = 7, July.
      return startOfLocalDay(
          QDate(date.year(), (date.month() - 1) / step.count * step.count + 1, 1));
    case TickUnit::year:
      // 1987 with a 25-year step gives 1975.
      return startOfLocalDay(QDate(date.year() / step.count * step.count, 1, 1));
  }
  return t;
}

Instant nextTick(Instant tick, const TickStep& step) {
  switch (step.unit) {
    case TickUnit::second:
      return tick + std::chrono::seconds(step.count);
    case TickUnit::minute:
      return tick + std::chrono::minutes(step.count);
    case TickUnit::hour:
      return tick + std::chrono::hours(step.count);
    case TickUnit::day:
      // Adding calendar days rather than 24-hour blocks keeps ticks at the start of the day across
      // a daylight-saving change.
      return startOfLocalDay(localDateOf(tick).addDays(step.count));
    case TickUnit::week:
      return startOfLocalDay(localDateOf(tick).addDays(7 * step.count));
    case TickUnit::month: {
      const QDate date = localDateOf(tick);
      return startOfLocalDay(QDate(date.year(), date.month(), 1).addMonths(step.count));
    }
    case TickUnit::year:
      return startOfLocalDay(QDate(localDateOf(tick).year() + step.count, 1, 1));
  }
  return tick;
}

std::vector<Instant> generateTicks(Instant start, Instant end, const TickStep& step) {
  std::vector<Instant> ticks;
  Instant tick = floorToStep(start, step);
  // The first tick may lie before start, as it is floored. From 08:20 to 10:10 by the hour this
  // collects 08:00, 09:00 and 10:00.
  while (tick < end && static_cast<int>(ticks.size()) < kMaxTicks) {
    ticks.push_back(tick);
    tick = nextTick(tick, step);
  }
  // Adds a tick that falls exactly on end. If the cap stopped the loop, one more tick is added
  // here, so the list can hold kMaxTicks + 1.
  if (tick <= end) ticks.push_back(tick);
  return ticks;
}

QString formatTickLabel(Instant tick, const TickStep& step) {
  const QDateTime local = toLocalDateTime(tick);
  const QDate date = local.date();
  switch (step.unit) {
    case TickUnit::second:
    case TickUnit::minute:
      return clockLabel(local);
    case TickUnit::hour:
      // Midnight shows the date instead of the clock, marking where a new day begins.
      return local.time().hour() == 0 ? formatDate(local) : clockLabel(local);
    case TickUnit::day:
    case TickUnit::week:
      return dayLabel(local);
    case TickUnit::month:
      // Only January carries the year. The 3- and 6-month steps are aligned to January as well, so
      // they also reach it.
      if (date.month() == 1) return monthName(1) + QLatin1Char(' ') + QString::number(date.year());
      return monthName(date.month());
    case TickUnit::year:
      return QString::number(date.year());
  }
  return {};
}

}  // namespace nolvex
