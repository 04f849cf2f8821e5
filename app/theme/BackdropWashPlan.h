#pragma once
// Which layers the backdrop wash behind the home screen stacks, decided from the pack, the
// ambient tuning and the window; the views of each layer draw what the plan names.

#include <QString>
#include <optional>
#include <vector>

#include "theme/ThemePack.h"

namespace nolvex {

// What the wash depends on, read by its view from the ambient settings and the window.
struct BackdropWashInputs {
  bool glowEnabled = true;
  bool taskInInspector = false;
  double windowWidth = 0;
  HeroBackdrop backdrop;
  bool useThemeBackground = true;
  bool staticWallpaper = false;
  double waveSpeed = 1.0;
  bool mono = false;
  double tuningOpacity = 1.0;
  bool videoPlaying = false;
  // The still picture of the ambient background (none for "web:" scenes); a missing file adds
  // no layer.
  std::optional<QString> stillImagePath;
};

struct WashLayer {
  enum class Kind { themeImage, marbleShader, liveScene, video, stillImage };
  Kind kind;
  double opacity = 1.0;
  double blurSigma = 0;
  double speed = 0;  // marble shader and live scene
  bool mono = false;
  bool still = false;
  std::optional<LiveSceneKind> scene;
  std::optional<ThemeImageRef> image;  // the pack's backdrop picture
  QString path;                        // the ambient still picture
  int fadeMs = 0;                      // the video's opacity animates over this long

  bool operator==(const WashLayer&) const = default;
};

inline constexpr double kThemeLayerOpacity = 0.08;

// The layers from bottom to top; empty when the glow is off.
std::vector<WashLayer> planBackdropWash(const BackdropWashInputs& in);

}  // namespace nolvex
