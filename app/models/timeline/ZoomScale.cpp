/*
 * Turns zooms, held as pixels per second, into presets, snap units, slider positions and damped
 * zoom steps. Zooms are brought into range by clampZoomTo, with the upper bound passed in because
 * touch has a lower one. The slider and the weighted zoom work on logarithms, where equal
 * distances are equal zoom factors. Snapping takes its unit from the ruler's tick step, so the
 * unit follows the zoom. No function keeps state between calls.
 */
#include "models/timeline/ZoomScale.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "models/timeline/RulerTicks.h"

namespace nolvex {
namespace {

constexpr qint64 kDaySeconds = 86400;
// 1000 px per 90 days: below it, zooming out meets resistance.
constexpr double kSlowOutZoom = 0.0001286008230452675;
// 1000 px per hour: above it, zooming in meets resistance.
constexpr double kSlowInZoom = 0.2777777777777778;
constexpr double kLogStep = 0.02;

}  // namespace

// Each value is pixels divided by the seconds of one unit: 70.0 / 3600 is 70 px an hour. The
// finest-first order decides ties in nearestZoomPresetIndex.
const std::array<ZoomPreset, 7> kZoomPresets = {{
    {"Seconds", 40},
    {"Minutes", 40.0 / 60},
    {"Hours", 70.0 / 3600},
    {"Days", 90.0 / 86400},
    {"Weeks", 130.0 / 604800},
    {"Months", 140.0 / 2592000},
    {"Years", 180.0 / 31536000},
}};

double clampZoomTo(double z, double maxZoom) {
  // A NaN compares false with both bounds, so std::clamp would pass it through.
  if (std::isnan(z)) return kMinZoom;
  return std::clamp(z, kMinZoom, maxZoom);
}

double clampZoom(double z) {
  return clampZoomTo(z, kMaxZoom);
}

double clampZoomTouch(double z) {
  return clampZoomTo(z, kMaxZoomTouch);
}

double maxZoomFor(bool touch) {
  return touch ? kMaxZoomTouch : kMaxZoom;
}

int nearestZoomPresetIndex(double z) {
  if (std::isnan(z)) return 0;
  int best = 0;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (int i = 0; i < static_cast<int>(kZoomPresets.size()); ++i) {
    const double distance = std::abs(kZoomPresets[i].pixelsPerSecond - z);
    // The strict comparison keeps the earlier, finer preset on a tie.
    if (distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

Micros snapUnitForZoom(double z) {
  using std::chrono::seconds;
  switch (pickTickStep(z).unit) {
    case TickUnit::second:
      return seconds(1);
    case TickUnit::minute:
      return seconds(60);
    case TickUnit::hour:
      return seconds(3600);
    case TickUnit::day:
      return seconds(kDaySeconds);
    case TickUnit::week:
      return seconds(7 * kDaySeconds);
    case TickUnit::month:
      return seconds(30 * kDaySeconds);
    case TickUnit::year:
      break;
  }
  // The year case breaks out of the switch to here, so every path returns a unit.
  return seconds(365 * kDaySeconds);
}

Instant snapDateTime(Instant t, Micros unit) {
  const qint64 unitSeconds = std::chrono::duration_cast<std::chrono::seconds>(unit).count();
  if (unitSeconds < 1) return t;
  const QDate day = localDateOf(t);
  const Instant midnight = startOfLocalDay(day);
  const qint64 secondsIn = std::chrono::duration_cast<std::chrono::seconds>(t - midnight).count();
  // With a 900 s unit, 09:08 is 32,880 s in, 36.5 units, so n is 37 and the result 09:15. Halves
  // round up: with a one-day unit, noon on an ordinary day goes to the next midnight.
  const qint64 n = std::llround(static_cast<double>(secondsIn) / static_cast<double>(unitSeconds));
  if (unitSeconds % kDaySeconds == 0) {
    // Adding calendar days instead of n * 86,400 s matters because a local day can last 23 or 25
    // hours.
    return startOfLocalDay(day.addDays(n * (unitSeconds / kDaySeconds)));
  }
  return midnight + std::chrono::seconds(n * unitSeconds);
}

double zoomSliderValue(double z, double maxZoom) {
  const double lnMin = std::log(kMinZoom);
  // The logarithm's share of the whole range; maxZoom must lie above kMinZoom, or the divisor is
  // zero.
  const double v = (std::log(clampZoomTo(z, maxZoom)) - lnMin) / (std::log(maxZoom) - lnMin);
  return std::clamp(v, 0.0, 1.0);
}

double zoomFromSlider(double v, double maxZoom) {
  const double lnMin = std::log(kMinZoom);
  return std::exp(lnMin + (std::log(maxZoom) - lnMin) * std::clamp(v, 0.0, 1.0));
}

// Walks from the current zoom towards the target in small logarithmic steps, working out the
// resistance afresh at each, so a large scale slows down gradually as it nears a bound. A scale of
// 2 is 0.693 in log space: 34 steps of 0.02 and a rest of about 0.013.
double weightedZoomPps(double current, double scale, double maxZoom) {
  // A scale that is zero, negative or NaN changes nothing beyond clamping the current zoom.
  if (!(scale > 0) || scale == 1 || !(current > 0)) return clampZoomTo(current, maxZoom);
  const double lnMin = std::log(kMinZoom);
  const double lnMax = std::log(maxZoom);
  const double lnSlowOut = std::log(kSlowOutZoom);
  // On touch the maximum of 0.25 lies below kSlowInZoom, so the slow zone shrinks to nothing and
  // zooming in meets no resistance.
  const double lnSlowIn = std::log(std::min(maxZoom, kSlowInZoom));
  const double z = clampZoomTo(current, maxZoom);
  if (scale > 1 && z >= maxZoom) return z;
  if (scale < 1 && z <= kMinZoom) return z;

  double v = std::log(z);
  double rest = std::log(scale);
  // The tolerance ends the loop when subtraction leaves a rounding remnant instead of zero.
  while (rest != 0 && std::abs(rest) > 1e-9) {
    const double step = std::abs(rest) >= kLogStep ? std::copysign(kLogStep, rest) : rest;
    rest -= step;
    double resistance = 1;
    if (step < 0 && v < lnSlowOut) {
      const double f = std::clamp((lnSlowOut - v) / (lnSlowOut - lnMin), 0.0, 1.0);
      // Resistance grows from 1 at the zone's edge to 6 at the minimum; halfway it is about 2.77,
      // so a step of 0.02 moves v by about 0.007.
      resistance = 1 + 5 * std::pow(f, 1.5);
    } else if (step > 0 && v > lnSlowIn && lnMax > lnSlowIn) {
      const double f = std::clamp((v - lnSlowIn) / (lnMax - lnSlowIn), 0.0, 1.0);
      resistance = 1 + 3 * std::pow(f, 1.5);
    }
    // rest has already lost the full step, so resistance shortens the total movement instead of
    // adding steps.
    v = std::clamp(v + step / resistance, lnMin, lnMax);
  }
  // Returning the bound itself avoids the rounding of exp(log(x)), so the early returns above
  // recognise it on the next call.
  if (v >= lnMax) return maxZoom;
  if (v <= lnMin) return kMinZoom;
  return clampZoomTo(std::exp(v), maxZoom);
}

}  // namespace nolvex
