#pragma once
// Everything one frame of the timeline canvas shows, gathered from the cells (or a fixture).

#include <QSet>
#include <QString>
#include <optional>
#include <vector>

#include "models/timeline/CanvasLayout.h"
#include "theme/TarpinColors.h"
#include "theme/ThemePack.h"
#include "widgets/timeline/BlockFace.h"
#include "widgets/timeline/MarkerPinsPainter.h"
#include "widgets/timeline/PlayheadMotion.h"

namespace nolvex {

struct TimelineFrame {
  const CanvasLayout* layout;
  TimelineViewport viewport;
  const std::vector<BlockFace>* faces;  // one per task of the window, in the layout's order
  std::vector<MarkerPin> pins;
  std::optional<QString> selectedPingId;
  const TarpinColors* colors;
  const ThemePack* pack;
  bool userBackdrop = false;  // a backdrop of the user's shows through more
  double laneScroll = 0;      // vertical offset of the lanes
  bool taskRunning = false;   // the playhead glows
  bool pillOpen = false;      // the teardrop glows
  double teardropScale = 1;   // it swells while the pill is open
  PillLook pill;              // not shown: no pill
  double overrunPulse = 1;    // 0..1, the overrun overlay's breathing; at rest at its end
  bool clock12 = false;       // the ruler's labels follow the clock choice
  Instant now;                // for the past-due badges and the seals
  // Sealed tasks opened with their code in this run: they show as any other task.
  const QSet<QString>* unsealedIds = nullptr;
  const QSet<QString>* boardOwnerIds = nullptr;  // tasks with a board of their own
  QRectF exposed;  // canvas area being repainted; empty: all of it
};

}  // namespace nolvex
