/*
 * Works out the top pane's height from the available height and the size preset, and keeps it as
 * the notifier's state. The bounds build on each other: the reserve gives the maximum, the maximum
 * picks the minimum, and clamping uses both. Dragging, snapping and the compact height also record
 * the user's choice, while fitTo changes only the state, so a choice squeezed by a small window
 * returns when the window grows.
 */
#include "state/shell/TopPaneHeight.h"

#include <algorithm>
#include <cmath>

namespace nolvex {

namespace {

constexpr double kToolbarGap = 8;
constexpr double kBottomGap = 10;
constexpr double kHalfSnapDistance = 24;
constexpr double kFitTolerance = 0.5;
constexpr double kSettingsShare = 0.84;

}  // namespace

double TopPaneHeightNotifier::dividerHeight(const UiMetrics& m) {
  constexpr double kDesktopDivider = 28;
  return m.touch ? m.grabSize : kDesktopDivider;
}

double TopPaneHeightNotifier::reserveFor(const UiMetrics* m) {
  if (!m) return kBottomPaneMin;
  return dividerHeight(*m) + m->toolbarHeight + kToolbarGap + kBottomGap + m->rulerHeight +
         m->laneHeight;
}

double TopPaneHeightNotifier::maxFor(const UiMetrics& m, double available) {
  return std::max(0.0, available - reserveFor(&m));
}

double TopPaneHeightNotifier::minFor(const UiMetrics& m, double available) {
  const double x = maxFor(m, available);
  // The minimum steps down with the room so that it never exceeds the maximum, as std::clamp
  // requires: a maximum of 150 gives 64, and one of 40 gives 40.
  if (x >= 200) return 200;
  if (x >= 64) return 64;
  return x;
}

double TopPaneHeightNotifier::clampFor(const UiMetrics& m, double height, double available) {
  return std::clamp(height, minFor(m, available), maxFor(m, available));
}

double TopPaneHeightNotifier::shownFor(const UiMetrics& m, double height, double available,
                                       bool settingsPanel) {
  const double clamped = clampFor(m, height, available);
  return settingsPanel ? std::max(clamped, kSettingsShare * available) : clamped;
}

double TopPaneHeightNotifier::defaultFor(const UiMetrics& m, double available) {
  // The start height of 360 caps the share from 800 available upwards; 600 available gives 270
  // before clamping.
  return clampFor(m, std::min(0.45 * available, kStartHeight), available);
}

void TopPaneHeightNotifier::fitTo(const UiMetrics& m, double available) {
  const double target =
      userHeight_ ? clampFor(m, *userHeight_, available) : defaultFor(m, available);
  // Differences of up to half a pixel publish nothing, which spares listeners needless updates.
  if (std::abs(target - state()) > kFitTolerance) setState(target);
}

void TopPaneHeightNotifier::dragBy(const UiMetrics& m, double delta, double available) {
  choose(clampFor(m, state() + delta, available));
}

void TopPaneHeightNotifier::snapToHalf(double available, const UiMetrics& m) {
  const double half = available / 2;
  const double target = std::abs(state() - half) >= kHalfSnapDistance ? half : maxFor(m, available);
  choose(clampFor(m, target, available));
}

double TopPaneHeightNotifier::setCompact() {
  // Stored unclamped, as no available height is known here; fitTo and shownFor apply the bounds
  // later.
  choose(kCompactHeight);
  return kCompactHeight;
}

void TopPaneHeightNotifier::choose(double height) {
  userHeight_ = height;
  setState(height);
}

const NotifierCell<TopPaneHeightNotifier> topPaneHeightProvider{
    "topPaneHeightProvider", [](Ref&) { return std::make_unique<TopPaneHeightNotifier>(); }};

}  // namespace nolvex
