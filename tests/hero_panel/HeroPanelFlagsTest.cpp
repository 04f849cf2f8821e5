// Which backdrop and layers the dashboard panel shows over the cases of its cells.
#include <gtest/gtest.h>

#include <QStringList>

#include "widgets/hero/HeroPanelFlags.h"

namespace nolvex {
namespace {

// The switch has no default, so a compiler can warn when a new choice lacks a name. The empty
// string at the end is reached only by a value outside the enum.
QString backdropName(HeroBackdropChoice choice) {
  switch (choice) {
    case HeroBackdropChoice::userScene:
      return QStringLiteral("user scene");
    case HeroBackdropChoice::packImage:
      return QStringLiteral("pack image");
    case HeroBackdropChoice::packScene:
      return QStringLiteral("pack scene");
    case HeroBackdropChoice::marble:
      return QStringLiteral("marble");
  }
  return {};
}

// The layers bottom to top in words, then how the scenes move.
QString layersOf(const HeroPanelFlags& f) {
  // The backdrop goes in first, so that last() just below still means the backdrop's words.
  QStringList words{backdropName(f.backdrop)};
  // The flag is put into words for a pack scene only; over another backdrop the table doesn't show
  // whether it is set.
  if (f.backdrop == HeroBackdropChoice::packScene && f.sceneParticles) {
    words.last() += QStringLiteral(" with its particles");
  }
  if (f.sheen) words << QStringLiteral("sheen");
  // Reads the kind without a check, so derive must set one whenever it turns the particle layer
  // on.
  if (f.particles) words << QStringLiteral("particles ") + liveSceneKindName(*f.kind);
  // A layer can be present but switched off, which is not the same as absent: "touch off" against
  // no word at all.
  if (f.touchLayer) words << (f.touchEnabled ? QStringLiteral("touch") : QStringLiteral("touch off"));
  if (f.mediaLayer) words << QStringLiteral("media");
  if (f.bunnyLayer) words << (f.bunnyAnimates ? QStringLiteral("bunny") : QStringLiteral("bunny resting"));
  if (f.content) words << QStringLiteral("tiles");
  if (f.clock) words << QStringLiteral("clock");
  if (f.hub) words << QStringLiteral("hub");
  // A whole number prints without decimals, so the expected texts say "speed 1" and "speed 0".
  words << QStringLiteral("speed ") + QString::number(f.speed);
  if (f.still) words << QStringLiteral("still");
  return words.join(QStringLiteral(", "));
}

// A pack with a live scene and no picture, so the scene itself becomes the backdrop.
HeroBackdrop sceneBackdrop() {
  HeroBackdrop backdrop;
  backdrop.liveScene = LiveSceneKind::cloudKingdom;
  return backdrop;
}

// A pack with both: the picture wins as the backdrop, and the scene's kind lives on in the
// particle layer, giving "pack image, particles sakuraWind".
HeroBackdrop imageBackdrop() {
  HeroBackdrop backdrop;
  backdrop.image = ThemeImageRef{.asset = QStringLiteral("packs/dusk.webp")};
  backdrop.liveScene = LiveSceneKind::sakuraWind;
  return backdrop;
}

// The user's own picture, which goes before whatever the pack offers.
AmbientBackground photoScene() {
  return AmbientBackground{.path = QStringLiteral("/photos/lake.jpg")};
}

// One row of the table: inputs left out keep their defaults, and the layers are the exact text
// layersOf must give.
struct PanelCase {
  const char* name;
  HeroPanelInputs in;
  const char* layers;
};

// Derives the flags from plain inputs, without building a panel. Comparing the whole stack as one
// text means that an unexpected layer or a wrong order fails just as a missing layer does.
TEST(HeroPanelFlagsTest, TheLayersFollowTheCells) {
  AmbientTuning tuning;
  // Stops all motion: speed 0, no sheen, touch off and the bunny resting, while the layers that
  // can stand still remain.
  AmbientTuning still = tuning.copyWith({.staticWallpaper = true});
  // Names a kind other than the pack's, so the scene drops its own particles and a separate layer
  // draws winterSnow.
  AmbientTuning otherKind = tuning.copyWith({.particleOverride = QStringLiteral("winterSnow")});
  // Names no known kind and must act as if no override were set: the scene keeps its own
  // particles.
  AmbientTuning noKind = tuning.copyWith({.particleOverride = QStringLiteral("nope")});
  // Turns the pack's backdrop into marble, yet the particles keep the pack's kind, cloudKingdom.
  AmbientTuning noTheme = tuning.copyWith({.useThemeBackground = false});
  // Wins over an idle clock that is otherwise due.
  AmbientTuning clockOff = tuning.copyWith({.clockWidgetEnabled = false});
  // Several inputs are switched on together to show which one wins. Loaded media removes sheen,
  // particle layer, touch, bunny and clock, and in the imax look the tiles too. The open hub also
  // removes tiles, touch, bunny and clock but leaves sheen and particles over the user scene. A
  // user scene without either keeps the touch layer, switched off. Sheen shows only over a user
  // scene that isn't still.
  const PanelCase cases[] = {
      {"media in the imax look",
       {.backdrop = sceneBackdrop(), .tuning = tuning, .mediaLoaded = true, .imaxLook = true,
        .idleClock = true, .bunnyOn = true},
       "pack scene with its particles, media, speed 1"},
      {"media in another look",
       {.backdrop = sceneBackdrop(), .scene = photoScene(), .tuning = tuning, .mediaLoaded = true,
        .idleClock = true, .bunnyOn = true},
       "user scene, media, tiles, speed 1"},
      {"the game hub open",
       {.backdrop = sceneBackdrop(), .scene = photoScene(), .tuning = tuning, .hubOpen = true,
        .idleClock = true, .bunnyOn = true},
       "user scene, sheen, particles cloudKingdom, hub, speed 1"},
      {"a still wallpaper",
       {.backdrop = sceneBackdrop(), .tuning = still, .bunnyOn = true},
       "pack scene with its particles, touch off, bunny resting, tiles, speed 0, still"},
      {"a user scene",
       {.backdrop = sceneBackdrop(), .scene = photoScene(), .tuning = tuning},
       "user scene, sheen, particles cloudKingdom, touch off, tiles, speed 1"},
      {"a user scene over a still wallpaper",
       {.backdrop = imageBackdrop(), .scene = photoScene(), .tuning = still},
       "user scene, particles sakuraWind, touch off, tiles, speed 0, still"},
      {"the pack's own scene",
       {.backdrop = sceneBackdrop(), .tuning = tuning, .bunnyOn = true},
       "pack scene with its particles, touch, bunny, tiles, speed 1"},
      {"an override naming another kind",
       {.backdrop = sceneBackdrop(), .tuning = otherKind},
       "pack scene, particles winterSnow, touch, tiles, speed 1"},
      {"an override naming no kind",
       {.backdrop = sceneBackdrop(), .tuning = noKind},
       "pack scene with its particles, touch, tiles, speed 1"},
      {"the pack's picture",
       {.backdrop = imageBackdrop(), .tuning = tuning},
       "pack image, particles sakuraWind, touch, tiles, speed 1"},
      {"a pack with neither picture nor scene",
       {.tuning = tuning},
       "marble, touch, tiles, speed 1"},
      {"the theme background off",
       {.backdrop = sceneBackdrop(), .tuning = noTheme},
       "marble, particles cloudKingdom, touch off, tiles, speed 1"},
      {"the idle clock",
       {.backdrop = sceneBackdrop(), .tuning = tuning, .idleClock = true},
       "pack scene with its particles, touch, tiles, clock, speed 1"},
      {"the idle clock with the top-pane clock off",
       {.backdrop = sceneBackdrop(), .tuning = clockOff, .idleClock = true},
       "pack scene with its particles, touch, tiles, speed 1"},
  };
  for (const PanelCase& c : cases) {
    // The case name goes into the message because all rows share this one check.
    EXPECT_EQ(layersOf(HeroPanelFlags::derive(c.in)), QString::fromUtf8(c.layers)) << c.name;
  }
}

}  // namespace
}  // namespace nolvex
