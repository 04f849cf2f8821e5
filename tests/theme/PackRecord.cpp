/*
 * Turns a theme pack into a JSON record and back through pairs of small helpers, one writing and
 * one reading each kind of value. packRecord and packFromRecord join these helpers and must name
 * the same keys, so a new pack field has to be added to both. An absent optional is written as
 * null and an empty list as [], which keeps the two apart on the way back. Reading is strict: keys
 * are fetched with at(), and unreadable colours or unknown enum names throw instead of falling
 * back to a default.
 */
#include "PackRecord.h"

#include <stdexcept>

namespace nolvex::testing {
namespace {

// Pads to eight hex digits, so leading zeros survive: 0x0A0B0C0D becomes "#0A0B0C0D" and a fully
// transparent colour keeps its alpha digits.
Json colorJson(QRgb color) {
  return toUtf8(QStringLiteral("#%1").arg(color, 8, 16, QLatin1Char('0')).toUpper());
}

Json optionalColorJson(const std::optional<QRgb>& color) {
  return color ? colorJson(*color) : Json(nullptr);
}

// Drops the first character without looking at it and parses the rest as hex, so "#FF102030" gives
// 0xFF102030. All eight digits are needed, because the top two carry the alpha.
QRgb colorFrom(const Json& value) {
  bool ok = false;
  const QRgb color = fromUtf8(value.get<std::string>()).mid(1).toUInt(&ok, 16);
  if (!ok) throw std::invalid_argument("not a colour: " + value.dump());
  return color;
}

std::optional<QRgb> optionalColorFrom(const Json& value) {
  if (value.is_null()) return std::nullopt;
  return colorFrom(value);
}

// A template because it serves the fixed pair of a fill, the growing list of a backdrop and the
// task colours. Starting from array() makes an empty container [] and not null.
template <typename Container>
Json colorList(const Container& colors) {
  Json list = Json::array();
  for (QRgb color : colors) list.push_back(colorJson(color));
  return list;
}

// A missing reference is null, but a reference with no part set is an object of three nulls, so
// the two states stay distinct in a comparison.
Json imageJson(const std::optional<ThemeImageRef>& image) {
  if (!image) return nullptr;
  const auto text = [](const std::optional<QString>& part) {
    return part ? Json(toUtf8(*part)) : Json(nullptr);
  };
  return Json{
      {"asset", text(image->asset)}, {"file", text(image->file)}, {"url", text(image->url)}};
}

std::optional<ThemeImageRef> imageFrom(const Json& value) {
  if (value.is_null()) return std::nullopt;
  // The key must be present even when its part is unset; only an explicit null means absent.
  const auto text = [&](const char* key) -> std::optional<QString> {
    if (value.at(key).is_null()) return std::nullopt;
    return fromUtf8(value.at(key).get<std::string>());
  };
  return ThemeImageRef{text("asset"), text("file"), text("url")};
}

Json edgeJson(const EdgeTexture& edge) {
  return Json{{"image", imageJson(edge.image)}};
}

EdgeTexture edgeFrom(const Json& value) {
  return EdgeTexture{imageFrom(value.at("image"))};
}

Json fillJson(const SurfaceFill& fill) {
  return Json{{"image", imageJson(fill.image)},
              {"imageDarken", fill.imageDarken},
              {"gradientColors", fill.gradientColors ? colorList(*fill.gradientColors) : Json()}};
}

SurfaceFill fillFrom(const Json& value) {
  SurfaceFill fill;
  fill.image = imageFrom(value.at("image"));
  fill.imageDarken = value.at("imageDarken").get<double>();
  // A fill's gradient is exactly two colours, read by position, unlike the backdrop's gradient,
  // which is a list of any length.
  if (const Json& pair = value.at("gradientColors"); !pair.is_null()) {
    fill.gradientColors = std::array<QRgb, 2>{colorFrom(pair.at(0)), colorFrom(pair.at(1))};
  }
  return fill;
}

// Paired by index with kRoleFields: entry 8 is "accent" here and &TarpinColors::accent there. Both
// arrays must keep the same order and length, since the loops take their bound from this one and
// index the other with it.
const char* const kRoles[] = {"background", "surface", "raised",        "border",
                              "hairline",   "text",    "textSecondary", "textMuted",
                              "accent",     "accent2", "playhead",      "gridMajor",
                              "grid",       "success", "danger",        "focus"};

// Pointers to members let colorsJson and colorsFrom walk the same table, so a role added to both
// arrays is written and read without touching either loop.
QRgb TarpinColors::*const kRoleFields[] = {
    &TarpinColors::background,    &TarpinColors::surface,   &TarpinColors::raised,
    &TarpinColors::border,        &TarpinColors::hairline,  &TarpinColors::text,
    &TarpinColors::textSecondary, &TarpinColors::textMuted, &TarpinColors::accent,
    &TarpinColors::accent2,       &TarpinColors::playhead,  &TarpinColors::gridMajor,
    &TarpinColors::grid,          &TarpinColors::success,   &TarpinColors::danger,
    &TarpinColors::focus};

Json colorsJson(const std::optional<TarpinColors>& colors) {
  if (!colors) return nullptr;
  Json out = Json::object();
  for (std::size_t i = 0; i < std::size(kRoles); ++i) {
    out[kRoles[i]] = colorJson((*colors).*kRoleFields[i]);
  }
  // The task colours, brightness and the two glass colours are not in the role table, so they are
  // written by hand here and read by hand in colorsFrom.
  out["taskColors"] = colorList(colors->taskColors);
  out["brightness"] = colors->isDark() ? "dark" : "light";
  out["glass"] = colorJson(colors->glass);
  out["onGlass"] = colorJson(colors->onGlass);
  return out;
}

std::optional<TarpinColors> colorsFrom(const Json& value) {
  if (value.is_null()) return std::nullopt;
  // The default palette only provides an object to fill; the roles, task colours, brightness and
  // glass colours are all overwritten from the record below.
  TarpinColors colors = TarpinColors::darkDefault();
  for (std::size_t i = 0; i < std::size(kRoles); ++i) {
    colors.*kRoleFields[i] = colorFrom(value.at(kRoles[i]));
  }
  const Json& tasks = value.at("taskColors");
  // The loop below runs over the target's length, so without this check a longer list would lose
  // its tail unnoticed.
  if (tasks.size() != colors.taskColors.size()) throw std::invalid_argument("taskColors");
  for (std::size_t i = 0; i < colors.taskColors.size(); ++i) {
    colors.taskColors[i] = colorFrom(tasks.at(i));
  }
  // Any text other than "dark" reads as light; this value does not go through enumFrom and so does
  // not throw on an unknown name.
  colors.brightness =
      value.at("brightness").get<std::string>() == "dark" ? Brightness::dark : Brightness::light;
  colors.glass = colorFrom(value.at("glass"));
  colors.onGlass = colorFrom(value.at("onGlass"));
  return colors;
}

std::optional<QString> textFrom(const Json& value) {
  if (value.is_null()) return std::nullopt;
  return fromUtf8(value.get<std::string>());
}

// The caller must spell out Enum, as it appears only in the return type. fromName returns an
// optional, and an empty one becomes an exception, so a misspelt name in a fixture stops the read.
template <typename Enum, typename FromName>
Enum enumFrom(const Json& value, FromName fromName) {
  const auto parsed = fromName(fromUtf8(value.get<std::string>()));
  if (!parsed) throw std::invalid_argument("unknown name: " + value.dump());
  return *parsed;
}

// Shared by the blockTextures list and the single blockGrainKind, so both accept the same names.
BlockTextureKind kindFrom(const Json& value) {
  return enumFrom<BlockTextureKind>(
      value, [](const QString& name) { return blockTextureKindFromName(name); });
}

}  // namespace

Json packRecord(const ThemePack& pack) {
  // Stays null when the pack has no texture list, while a present but empty list becomes [].
  Json textures = nullptr;
  if (pack.blockTextures) {
    textures = Json::array();
    for (BlockTextureKind kind : *pack.blockTextures) {
      textures.push_back(toUtf8(blockTextureKindName(kind)));
    }
  }
  // Tags are a plain list with no absent state, so a pack without tags writes [] and never null.
  Json tags = Json::array();
  for (const QString& tag : pack.tags) tags.push_back(toUtf8(tag));
  // In nested braces, a list made up of pairs that start with a string becomes an object, which is
  // why the one-key "wordmark" entry needs its double braces.
  return Json{
      {"id", toUtf8(pack.id)},
      {"name", toUtf8(pack.name)},
      {"tagline", toUtf8(pack.tagline)},
      {"backdrop",
       {{"image", imageJson(pack.backdrop.image)},
        {"liveScene", pack.backdrop.liveScene
                          ? Json(toUtf8(liveSceneKindName(*pack.backdrop.liveScene)))
                          : Json()},
        {"imageDarken", pack.backdrop.imageDarken},
        {"gradientColors",
         pack.backdrop.gradientColors ? colorList(*pack.backdrop.gradientColors) : Json()}}},
      {"wordmark", {{"color", optionalColorJson(pack.wordmark.color)}}},
      {"iconTint", optionalColorJson(pack.iconTint)},
      {"heroEdgeTop", edgeJson(pack.heroEdgeTop)},
      {"heroEdgeBottom", edgeJson(pack.heroEdgeBottom)},
      {"topBarBackground", edgeJson(pack.topBarBackground)},
      {"toolbarBackground", edgeJson(pack.toolbarBackground)},
      {"timelineBackground", edgeJson(pack.timelineBackground)},
      {"buttonDepth",
       {{"highlightOpacity", pack.buttonDepth.highlightOpacity},
        {"shadowOpacity", pack.buttonDepth.shadowOpacity}}},
      {"popup", fillJson(pack.popup)},
      {"buttonBackground", fillJson(pack.buttonBackground)},
      {"blockTextureTint", optionalColorJson(pack.blockTextureTint)},
      {"blockTextureAlpha", pack.blockTextureAlpha},
      {"colors", colorsJson(pack.colors)},
      {"blockBase", optionalColorJson(pack.blockBase)},
      {"blockBaseStrength", pack.blockBaseStrength},
      {"blockTextures", textures},
      {"blockSoftPastel", pack.blockSoftPastel},
      {"blockInk", optionalColorJson(pack.blockInk)},
      {"blockGrainKind",
       pack.blockGrainKind ? Json(toUtf8(blockTextureKindName(*pack.blockGrainKind))) : Json()},
      {"blockGrainColor", optionalColorJson(pack.blockGrainColor)},
      {"blockGrainAlpha", pack.blockGrainAlpha},
      {"blockAccent", optionalColorJson(pack.blockAccent)},
      {"blockVisualStyle", toUtf8(blockVisualStyleName(pack.blockStyle))},
      {"ambientSound", toUtf8(ambientSoundName(pack.ambientSound))},
      {"category", toUtf8(themeCategoryName(pack.category))},
      {"tags", tags},
  };
}

// Follows packRecord key by key. Nullable values go through the optional readers or an is_null
// check, and the rest are read straight with get, so a null there throws.
ThemePack packFromRecord(const Json& record) {
  ThemePack pack;
  pack.id = fromUtf8(record.at("id").get<std::string>());
  pack.name = fromUtf8(record.at("name").get<std::string>());
  pack.tagline = fromUtf8(record.at("tagline").get<std::string>());
  const Json& backdrop = record.at("backdrop");
  pack.backdrop.image = imageFrom(backdrop.at("image"));
  if (const auto scene = textFrom(backdrop.at("liveScene"))) {
    pack.backdrop.liveScene = liveSceneKindFromName(*scene);
    // The lookup gives an empty optional for an unknown name. Without this check such a name would
    // pass as a pack that has no live scene.
    if (!pack.backdrop.liveScene) throw std::invalid_argument("unknown scene");
  }
  pack.backdrop.imageDarken = backdrop.at("imageDarken").get<double>();
  if (const Json& gradient = backdrop.at("gradientColors"); !gradient.is_null()) {
    // Created before the loop so that an empty array reads back as a present, empty gradient and
    // not as an absent one.
    pack.backdrop.gradientColors.emplace();
    for (const Json& color : gradient) pack.backdrop.gradientColors->push_back(colorFrom(color));
  }
  pack.wordmark.color = optionalColorFrom(record.at("wordmark").at("color"));
  pack.iconTint = optionalColorFrom(record.at("iconTint"));
  pack.heroEdgeTop = edgeFrom(record.at("heroEdgeTop"));
  pack.heroEdgeBottom = edgeFrom(record.at("heroEdgeBottom"));
  pack.topBarBackground = edgeFrom(record.at("topBarBackground"));
  pack.toolbarBackground = edgeFrom(record.at("toolbarBackground"));
  pack.timelineBackground = edgeFrom(record.at("timelineBackground"));
  pack.buttonDepth.highlightOpacity = record.at("buttonDepth").at("highlightOpacity").get<double>();
  pack.buttonDepth.shadowOpacity = record.at("buttonDepth").at("shadowOpacity").get<double>();
  pack.popup = fillFrom(record.at("popup"));
  pack.buttonBackground = fillFrom(record.at("buttonBackground"));
  pack.blockTextureTint = optionalColorFrom(record.at("blockTextureTint"));
  pack.blockTextureAlpha = record.at("blockTextureAlpha").get<double>();
  pack.colors = colorsFrom(record.at("colors"));
  pack.blockBase = optionalColorFrom(record.at("blockBase"));
  pack.blockBaseStrength = record.at("blockBaseStrength").get<double>();
  if (const Json& textures = record.at("blockTextures"); !textures.is_null()) {
    // As with the gradient, the list must exist before the loop for [] to survive the round trip.
    pack.blockTextures.emplace();
    for (const Json& kind : textures) pack.blockTextures->push_back(kindFrom(kind));
  }
  pack.blockSoftPastel = record.at("blockSoftPastel").get<bool>();
  pack.blockInk = optionalColorFrom(record.at("blockInk"));
  if (const Json& kind = record.at("blockGrainKind"); !kind.is_null()) {
    pack.blockGrainKind = kindFrom(kind);
  }
  pack.blockGrainColor = optionalColorFrom(record.at("blockGrainColor"));
  pack.blockGrainAlpha = record.at("blockGrainAlpha").get<double>();
  pack.blockAccent = optionalColorFrom(record.at("blockAccent"));
  // The record key is blockVisualStyle although the field is blockStyle; renaming either one alone
  // must leave existing records readable.
  pack.blockStyle = enumFrom<BlockVisualStyle>(
      record.at("blockVisualStyle"), [](const QString& n) { return blockVisualStyleFromName(n); });
  // Reads by id what packRecord wrote with ambientSoundName, so the round trip holds only while
  // both functions use the same text.
  pack.ambientSound = enumFrom<AmbientSound>(
      record.at("ambientSound"), [](const QString& n) { return ambientSoundFromId(n); });
  pack.category = enumFrom<ThemeCategory>(
      record.at("category"), [](const QString& n) { return themeCategoryFromName(n); });
  for (const Json& tag : record.at("tags")) pack.tags.append(fromUtf8(tag.get<std::string>()));
  return pack;
}

}  // namespace nolvex::testing
