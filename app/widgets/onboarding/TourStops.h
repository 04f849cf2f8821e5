#pragma once
// The ten stops of the feature tour: what each card says, which demo it shows, which gestures
// it suggests and which region it points at.

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "state/shell/TourCells.h"
#include "widgets/onboarding/TourDemo.h"

namespace nolvex {

struct TourStop {
  QString title;
  QString body;
  TourDemo demo;
  QStringList keys;                  // hints shown as chips; they bind no key
  std::optional<TourTarget> target;  // none: a centred card and no hole
};

inline constexpr int kTourStopCount = 10;

const std::array<TourStop, kTourStopCount>& tourStops();

}  // namespace nolvex
