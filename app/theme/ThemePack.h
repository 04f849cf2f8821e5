#pragma once
// A theme pack: the backdrop, wordmark, edges, button and popup surfaces, textures and colours.

#include <QRgb>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "theme/AmbientSound.h"
#include "theme/BlockTextureKind.h"
#include "theme/LiveSceneKind.h"
#include "theme/TarpinColors.h"

namespace nolvex {

// Where a pack's picture lives: an application asset, a file of an installed pack, or an address
// of an online pack. Views take the first one set, in that order.
struct ThemeImageRef {
  std::optional<QString> asset;
  std::optional<QString> file;
  std::optional<QString> url;

  bool isSet() const { return asset || file || url; }
  bool operator==(const ThemeImageRef&) const = default;
};

inline bool hasImage(const std::optional<ThemeImageRef>& image) {
  return image && image->isSet();
}

struct HeroBackdrop {
  std::optional<ThemeImageRef> image;
  std::optional<LiveSceneKind> liveScene;
  double imageDarken = 0.25;  // opacity of the black laid over the image
  std::optional<std::vector<QRgb>> gradientColors;

  bool hasImage() const { return nolvex::hasImage(image); }
  bool operator==(const HeroBackdrop&) const = default;
};

struct WordmarkStyle {
  std::optional<QRgb> color;
  bool operator==(const WordmarkStyle&) const = default;
};

// An image repeated along an edge (or tiled behind the timeline).
struct EdgeTexture {
  std::optional<ThemeImageRef> image;

  bool hasImage() const { return nolvex::hasImage(image); }
  bool operator==(const EdgeTexture&) const = default;
};

// How far a button's base colour is lightened at one corner and darkened at the other.
struct ChromeDepth {
  double highlightOpacity = 0.0;
  double shadowOpacity = 0.0;

  bool isRaised() const { return highlightOpacity > 0 || shadowOpacity > 0; }
  bool operator==(const ChromeDepth&) const = default;
};

struct SurfaceFill {
  std::optional<ThemeImageRef> image;
  double imageDarken = 0.35;
  std::optional<std::array<QRgb, 2>> gradientColors;

  bool hasImage() const { return nolvex::hasImage(image); }
  bool operator==(const SurfaceFill&) const = default;
};

enum class ThemeCategory { classic, seasonsNature, calmAsmr, darkNeon, kawaiiCandy, animeDreams };

// The heading under which the theme picker lists a category.
QString themeCategoryLabel(ThemeCategory category);
// The value name a pack manifest gives, and the category of a name (none for any other text).
QString themeCategoryName(ThemeCategory category);
std::optional<ThemeCategory> themeCategoryFromName(const QString& name);

enum class BlockVisualStyle {
  classic,
  frostedGlass,
  neonCyber,
  kawaiiCandy,
  cozyPaper,
  retroArcade,
  brushedMetal,
};

// The value name a pack manifest gives, and the style of a name (none for any other text).
QString blockVisualStyleName(BlockVisualStyle style);
std::optional<BlockVisualStyle> blockVisualStyleFromName(const QString& name);

struct ThemePack {
  QString id;
  QString name;
  QString tagline;
  HeroBackdrop backdrop;
  WordmarkStyle wordmark;
  std::optional<QRgb> iconTint;
  EdgeTexture heroEdgeTop;
  EdgeTexture heroEdgeBottom;
  EdgeTexture topBarBackground;
  EdgeTexture toolbarBackground;
  EdgeTexture timelineBackground;
  ChromeDepth buttonDepth;
  SurfaceFill popup;
  SurfaceFill buttonBackground;
  std::optional<QRgb> blockTextureTint;
  double blockTextureAlpha = 0.055;
  // Set only by the built-in packs; the task block view gives the block fields their meaning.
  std::optional<TarpinColors> colors;
  std::optional<QRgb> blockBase;
  double blockBaseStrength = 0.0;
  std::optional<std::vector<BlockTextureKind>> blockTextures;
  bool blockSoftPastel = false;
  std::optional<QRgb> blockInk;
  std::optional<BlockTextureKind> blockGrainKind;
  std::optional<QRgb> blockGrainColor;
  double blockGrainAlpha = 0.05;
  std::optional<QRgb> blockAccent;
  BlockVisualStyle blockStyle = BlockVisualStyle::classic;
  AmbientSound ambientSound = AmbientSound::meditation;
  ThemeCategory category = ThemeCategory::classic;
  QStringList tags;

  // The pack's own colour set, or the dark default set.
  const TarpinColors& colorsOrDefault() const {
    return colors ? *colors : TarpinColors::darkDefault();
  }

  bool operator==(const ThemePack&) const = default;
};

// One online pack of the remote catalogue.
struct RemoteTheme {
  ThemePack pack;
  bool operator==(const RemoteTheme&) const = default;
};

}  // namespace nolvex
