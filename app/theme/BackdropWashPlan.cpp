/*
 * Decides the wash as a list of at most two layers: a theme layer at the bottom, then one ambient
 * layer, either video or still picture. Apart from a disk check for the still picture, the result
 * follows from the inputs alone.
 */
#include "theme/BackdropWashPlan.h"

#include <QFileInfo>

#include "theme/UiMetrics.h"

namespace nolvex {
namespace {

constexpr double kThemeBlur = 18;
constexpr double kAmbientBlur = 70;
constexpr double kWashWithTask = 0.13;
constexpr double kWash = 0.22;
constexpr double kSpeedShare = 0.6;
constexpr int kVideoFadeMs = 420;

// Starts from the marble shader and overwrites what differs; a picture wins over a live scene. A
// wave speed of 1.0 becomes 0.6, and a static wallpaper gives 0.
WashLayer themeLayer(const BackdropWashInputs& in) {
  const double speed = in.staticWallpaper ? 0.0 : in.waveSpeed * kSpeedShare;
  WashLayer layer{.kind = WashLayer::Kind::marbleShader,
                  .opacity = kThemeLayerOpacity,
                  .blurSigma = kThemeBlur,
                  .speed = speed,
                  .mono = in.mono};
  if (in.backdrop.hasImage() && in.useThemeBackground) {
    layer.kind = WashLayer::Kind::themeImage;
    layer.image = in.backdrop.image;
    layer.speed = 0;
    layer.mono = false;
  } else if (in.backdrop.liveScene && in.useThemeBackground) {
    layer.kind = WashLayer::Kind::liveScene;
    layer.scene = in.backdrop.liveScene;
    layer.mono = false;
    layer.still = in.staticWallpaper;
  }
  return layer;
}

}  // namespace

std::vector<WashLayer> planBackdropWash(const BackdropWashInputs& in) {
  std::vector<WashLayer> layers;
  if (!in.glowEnabled) return layers;
  // Scales the ambient layer only: a tuning opacity of 0.5 gives 0.11, or 0.065 with a task in the
  // inspector.
  const double wash = (in.taskInInspector ? kWashWithTask : kWash) * in.tuningOpacity;
  // Narrow windows lose the theme layer but keep the ambient one.
  if (in.windowWidth >= UiMetrics::kCompactWidth) layers.push_back(themeLayer(in));
  if (in.videoPlaying) {
    layers.push_back({.kind = WashLayer::Kind::video,
                      .opacity = wash,
                      .blurSigma = kAmbientBlur,
                      .fadeMs = kVideoFadeMs});
  } else if (in.stillImagePath && QFileInfo(*in.stillImagePath).isFile()) {
    layers.push_back({.kind = WashLayer::Kind::stillImage,
                      .opacity = wash,
                      .blurSigma = kAmbientBlur,
                      .path = *in.stillImagePath});
  }
  return layers;
}

}  // namespace nolvex
