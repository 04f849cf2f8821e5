/*
 * Turns one snapshot of the panel's inputs into the full set of display flags, with no state kept
 * between calls. Later flags build on earlier ones, so the order of assignments matters. Loaded
 * media and an open hub suppress several layers, and a user's scene takes precedence over the
 * pack's backdrop.
 */
#include "widgets/hero/HeroPanelFlags.h"

namespace nolvex {

HeroPanelFlags HeroPanelFlags::derive(const HeroPanelInputs& in) {
  const AmbientTuning& t = in.tuning;
  HeroPanelFlags f;
  f.scene = in.scene.has_value();
  f.media = in.mediaLoaded;
  f.imax = f.media && in.imaxLook;
  f.hub = in.hubOpen;
  f.clock = in.idleClock && t.clockWidgetEnabled && !f.media && !f.hub;
  f.still = t.staticWallpaper;
  f.speed = t.staticWallpaper ? 0.0 : t.waveSpeed;
  // An override naming no kind counts as absent.
  const std::optional<LiveSceneKind> overridden = liveSceneKindFromName(t.particleOverride);
  f.kind = overridden ? overridden : in.backdrop.liveScene;
  f.image = !f.scene && t.useThemeBackground && in.backdrop.hasImage();
  // An override moves the particles out of the pack's scene: sceneParticles turns false and the
  // separate particles layer draws the overriding kind, so the two are not on together.
  f.sceneParticles = !f.scene && t.useThemeBackground && !in.backdrop.hasImage() &&
                     in.backdrop.liveScene.has_value() && t.useThemeParticles && !overridden;
  f.particles = !f.media && t.useThemeParticles && f.kind.has_value() && !f.sceneParticles;
  f.sheen = f.scene && !t.staticWallpaper && !f.media;

  if (f.scene) {
    f.backdrop = HeroBackdropChoice::userScene;
  } else if (f.image) {
    f.backdrop = HeroBackdropChoice::packImage;
  } else if (t.useThemeBackground && in.backdrop.liveScene) {
    f.backdrop = HeroBackdropChoice::packScene;
  } else {
    f.backdrop = HeroBackdropChoice::marble;
  }

  f.touchLayer = !f.media && !f.hub;
  f.touchEnabled = !t.staticWallpaper && t.useThemeBackground && !f.scene;
  f.mediaLayer = f.media;
  f.bunnyLayer = !f.media && !f.hub && in.bunnyOn;
  f.bunnyAnimates = !t.staticWallpaper;
  f.content = !f.imax && !f.hub;
  return f;
}

}  // namespace nolvex
