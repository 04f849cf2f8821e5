#pragma once
// What the dashboard panel shows, derived afresh from its cells on every change: which backdrop
// lies at the bottom, which layers stand over it and how the scenes move.

#include <optional>

#include "theme/AmbientScene.h"
#include "theme/AmbientTuning.h"
#include "theme/LiveSceneKind.h"
#include "theme/ThemePack.h"

namespace nolvex {

// The one view at the bottom of the panel.
enum class HeroBackdropChoice {
  userScene,  // the user's photo or video
  packImage,  // the pack's picture with its slow drift
  packScene,  // the pack's painted scene
  marble,     // the liquid marble
};

// Everything the panel reads from its cells.
struct HeroPanelInputs {
  HeroBackdrop backdrop;
  std::optional<AmbientBackground> scene;
  AmbientTuning tuning;
  bool mediaLoaded = false;
  bool imaxLook = false;
  bool hubOpen = false;
  bool idleClock = false;
  bool bunnyOn = false;
};

struct HeroPanelFlags {
  bool scene = false;
  bool media = false;
  bool imax = false;
  bool hub = false;
  bool clock = false;
  double speed = 1;
  std::optional<LiveSceneKind> kind;
  bool image = false;
  bool sceneParticles = false;
  bool particles = false;
  bool sheen = false;
  HeroBackdropChoice backdrop = HeroBackdropChoice::marble;
  bool still = false;

  // Layer 4, and whether its effects answer taps.
  bool touchLayer = false;
  bool touchEnabled = false;
  // Layer 5.
  bool mediaLayer = false;
  // Layer 6, and whether it moves.
  bool bunnyLayer = false;
  bool bunnyAnimates = false;
  // Layer 7: the tiles, dock and buttons.
  bool content = false;

  static HeroPanelFlags derive(const HeroPanelInputs& in);
  bool operator==(const HeroPanelFlags&) const = default;
};

}  // namespace nolvex
