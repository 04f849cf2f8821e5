/*
 * Turns the text of theme.json into a ThemePack and measures the stretchable area of a slice
 * guide. The entry points choose a source (folder, online or built-in) and hand over to parseWith,
 * which parses the JSON and runs a ManifestReader over it. That reader fetches typed values
 * through ObjectReader and resolves image references by the rules of the source. The first fault
 * throws a FormatError, which parseWith turns into a failed Result, so a half-filled pack is never
 * returned. Keys that nothing asks for are ignored.
 */
#include "theme/ThemePackManifest.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QUrl>

#include "core/Json.h"
#include "theme/PackColorSets.h"

namespace nolvex::ThemePackManifest {
namespace {

// Guides are frame-sized; anything past this many pixels is not a guide.
constexpr qint64 kMaxGuidePixels = 4096LL * 4096LL;

// Carries a fault from any depth of the reading code up to parseWith, the one place that catches
// it.
struct FormatError {
  QString message;
};

QString quoted(const QString& text) {
  return QLatin1Char('"') + text + QLatin1Char('"');
}

// Being noreturn, it lets callers go on to use a value right after the check that would have
// failed.
[[noreturn]] void fail(const QString& message) {
  throw FormatError{message};
}

// Reads one JSON object's keys by the manifest's rules; null counts as absent.
class ObjectReader {
 public:
  // Keeps a reference, not a copy, so the parsed document must outlive this reader and the nested
  // readers made from it. The value must already be known to be an object.
  explicit ObjectReader(const Json& object) : object_(object) {}

  // The pointer leads into the document. Since null counts as absent, "tagline": null gives an
  // empty tagline, while "id": null fails as missing.
  const Json* get(const char* key) const {
    auto it = object_.find(key);
    if (it == object_.end() || it->is_null()) return nullptr;
    return &*it;
  }

  // An empty string counts as present, so callers get an empty text rather than nullopt.
  std::optional<QString> text(const char* key) const {
    const Json* value = get(key);
    if (!value) return std::nullopt;
    if (!value->is_string()) fail(quoted(QString::fromLatin1(key)) + " must be a string.");
    return fromUtf8(value->get_ref<const std::string&>());
  }

  // Integers and fractions both pass, so 1 reads as 1.0, but a number written in quotes is a
  // fault.
  std::optional<double> number(const char* key) const {
    const Json* value = get(key);
    if (!value) return std::nullopt;
    if (!value->is_number()) fail(quoted(QString::fromLatin1(key)) + " must be a number.");
    return value->get<double>();
  }

  // A missing object gives nullopt, so the caller skips the whole section and the pack keeps its
  // defaults for it.
  std::optional<ObjectReader> object(const char* key) const {
    const Json* value = get(key);
    if (!value) return std::nullopt;
    if (!value->is_object()) fail(quoted(QString::fromLatin1(key)) + " must be a JSON object.");
    return ObjectReader(*value);
  }

  // A list of texts; the key names the list in a fault.
  std::optional<QStringList> texts(const char* key) const {
    const Json* value = get(key);
    if (!value) return std::nullopt;
    // The array test must come first, as it guards the walk over the items. An empty list passes
    // and comes back empty, not as nullopt; a single item that isn't a string fails the whole
    // list.
    const bool allText =
        value->is_array() &&
        std::all_of(value->begin(), value->end(), [](const Json& v) { return v.is_string(); });
    if (!allText) fail(quoted(QString::fromLatin1(key)) + " must be a list of strings.");
    QStringList list;
    for (const Json& item : *value) list.append(fromUtf8(item.get_ref<const std::string&>()));
    return list;
  }

  std::optional<bool> boolean(const char* key) const {
    const Json* value = get(key);
    if (!value) return std::nullopt;
    if (!value->is_boolean()) fail(quoted(QString::fromLatin1(key)) + " must be true or false.");
    return value->get<bool>();
  }

 private:
  const Json& object_;
};

// Gives the colour as 0xAARRGGBB. The "#" is optional and spaces around the text are dropped; path
// only serves the fault message.
QRgb parseColor(const Json& value, const QString& path) {
  if (!value.is_string()) {
    fail(path + " must be a \"#RRGGBB\" or \"#AARRGGBB\" string.");
  }
  const QString written = fromUtf8(value.get_ref<const std::string&>());
  QString digits = written.trimmed();
  if (digits.startsWith(QLatin1Char('#'))) digits.remove(0, 1);
  // Counted after one "#" is removed, so the short form "#FFF" fails with 3 digits.
  if (digits.size() != 6 && digits.size() != 8) {
    fail(path + " " + quoted(written) + " must be \"#RRGGBB\" or \"#AARRGGBB\".");
  }
  bool ok = false;
  const uint parsed = digits.toUInt(&ok, 16);
  // The conversion may accept a sign or a "0x" prefix, as in the six characters of "+1A2B3", so
  // each character is checked as well.
  const bool allHex = std::all_of(digits.begin(), digits.end(), [](QChar c) {
    return c.isDigit() || (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f'));
  });
  if (!ok || !allHex) fail(path + " " + quoted(written) + " isn't valid hex.");
  // Six digits carry no alpha and are made opaque: "#1A2B3C" gives 0xFF1A2B3C. Eight digits bring
  // their own: "#801A2B3C" stays 0x801A2B3C.
  return digits.size() == 6 ? (0xFF000000u | parsed) : parsed;
}

// An absent key stays nullopt, so the pack can tell "not set" from any real colour, black and
// transparent included. path is separate from key because a nested reader doesn't know its
// parent's name.
std::optional<QRgb> optionalColor(const ObjectReader& reader, const char* key,
                                  const QString& path) {
  const Json* value = reader.get(key);
  if (!value) return std::nullopt;
  return parseColor(*value, path);
}

// The value of the name written at path, looked up with fromName.
template <typename FromName>
auto namedValue(const QString& name, const QString& path, FromName fromName) {
  // fromName must return something optional-like; an empty result becomes a fault that quotes the
  // unknown name.
  const auto value = fromName(name);
  if (!value) fail(path + " " + quoted(name) + " isn't a known name.");
  return *value;
}

std::optional<std::array<QRgb, 2>> gradientPair(const ObjectReader& reader, const QString& path) {
  const Json* value = reader.get("gradientColors");
  if (!value) return std::nullopt;
  // The size is settled before the two items are indexed below. A single colour or a list of three
  // is a fault, not something to trim or pad.
  if (!value->is_array() || value->size() != 2) {
    fail(path + " must be a list of exactly 2 colours.");
  }
  return std::array<QRgb, 2>{parseColor((*value)[0], path), parseColor((*value)[1], path)};
}

// Looser than the installer's rule: "My Pack" passes here, yet isInstallableId refuses it. An
// empty id doesn't get this far, because requiredText stops it.
bool isPlainFolderName(const QString& id) {
  return !id.contains(QLatin1Char('/')) && !id.contains(QLatin1Char('\\')) &&
         id != QLatin1String(".") && id != QLatin1String("..");
}

// Where a manifest comes from decides how its image references resolve and which keys it may set.
enum class Source { folder, online, builtIn };

// Fills one ThemePack from the top-level object. base_ and source_ are fixed at construction and
// decide how each image reference is resolved, so one reader serves one manifest location.
class ManifestReader {
 public:
  ManifestReader(const QString& base, Source source) : base_(base), source_(source) {}

  ThemePack read(const ObjectReader& top) const {
    ThemePack pack;
    pack.id = requiredText(top, "id");
    if (!isPlainFolderName(pack.id)) {
      fail(
          QStringLiteral("\"id\" must be a plain folder name: no \"/\" or \"\\\", and not "
                         "\".\" or \"..\"."));
    }
    pack.name = requiredText(top, "name");
    pack.tagline = top.text("tagline").value_or(QString());
    // The backdrop is filled in place, so keys it leaves out keep the defaults the pack was made
    // with.
    if (auto backdrop = top.object("backdrop")) readBackdrop(*backdrop, pack.backdrop);
    if (auto wordmark = top.object("wordmark")) pack.wordmark = readWordmark(*wordmark);
    if (auto chrome = top.object("blockChrome")) checkBlockChrome(*chrome);
    pack.iconTint = optionalColor(top, "iconTint", QStringLiteral("iconTint"));
    if (auto edges = top.object("heroEdges")) {
      pack.heroEdgeTop.image = imageRef(*edges, "top", QStringLiteral("heroEdges.top"));
      pack.heroEdgeBottom.image = imageRef(*edges, "bottom", QStringLiteral("heroEdges.bottom"));
    }
    pack.topBarBackground.image = imageRef(top, "topBarBackground");
    pack.toolbarBackground.image = imageRef(top, "toolbarBackground");
    pack.timelineBackground.image = imageRef(top, "timelineBackground");
    if (auto depth = top.object("buttonDepth")) {
      // These fallbacks apply when buttonDepth is given without the key; with no buttonDepth at
      // all the fields keep their ThemePack defaults.
      pack.buttonDepth.highlightOpacity = depth->number("highlightOpacity").value_or(0.18);
      pack.buttonDepth.shadowOpacity = depth->number("shadowOpacity").value_or(0.35);
    }
    if (auto popup = top.object("popup")) pack.popup = readFill(*popup, "popup");
    if (auto button = top.object("buttonBackground")) {
      pack.buttonBackground = readFill(*button, "buttonBackground");
    }
    pack.blockTextureTint =
        optionalColor(top, "blockTextureTint", QStringLiteral("blockTextureTint"));
    pack.blockTextureAlpha = top.number("blockTextureAlpha").value_or(0.055);
    // This must stay last: a derived colour set is worked out from the pack as filled so far. For
    // other sources these keys are ignored, not refused.
    if (source_ == Source::builtIn) readBuiltInLook(top, pack);
    return pack;
  }

 private:
  static QString requiredText(const ObjectReader& top, const char* key) {
    const Json* value = top.get(key);
    // Missing, null, wrong type and empty all give the same message. The type test must precede
    // get_ref, which throws the JSON library's own exception on a mismatch, and parseWith doesn't
    // catch that.
    if (!value || !value->is_string() || value->get_ref<const std::string&>().empty()) {
      fail("theme.json is missing a non-empty " + quoted(QString::fromLatin1(key)) + ".");
    }
    return fromUtf8(value->get_ref<const std::string&>());
  }

  void readBackdrop(const ObjectReader& reader, HeroBackdrop& backdrop) const {
    backdrop.image = imageRef(reader, "image", QStringLiteral("backdrop.image"));
    backdrop.imageDarken = reader.number("imageDarken").value_or(backdrop.imageDarken);
    const QString gradientPath = QStringLiteral("backdrop.gradientColors");
    if (source_ != Source::builtIn) {
      if (auto pair = gradientPair(reader, gradientPath)) {
        // The pair is copied into a vector because a built-in backdrop may hold three colours in
        // the same field.
        backdrop.gradientColors = std::vector<QRgb>(pair->begin(), pair->end());
      }
      // Folder and online packs stop here, so a "liveScene" key in them has no effect.
      return;
    }
    // A built-in backdrop may blend three colours, and may carry a live scene.
    if (const Json* colors = reader.get("gradientColors")) {
      if (!colors->is_array() || colors->size() < 2 || colors->size() > 3) {
        fail(gradientPath + " must be a list of 2 or 3 colours.");
      }
      // Makes the optional hold an empty list first; push_back needs a list to be there.
      backdrop.gradientColors.emplace();
      for (const Json& color : *colors) {
        backdrop.gradientColors->push_back(parseColor(color, gradientPath));
      }
    }
    if (auto scene = reader.text("liveScene")) {
      backdrop.liveScene =
          namedValue(*scene, QStringLiteral("backdrop.liveScene"),
                     [](const QString& name) { return liveSceneKindFromName(name); });
    }
  }

  static WordmarkStyle readWordmark(const ObjectReader& reader) {
    const Json* color = reader.get("color");
    // Read for the type check alone: a fontFamily that isn't a string fails the manifest, and its
    // value isn't kept. The same goes for italic below.
    reader.text("fontFamily");
    WordmarkStyle style;
    if (color) style.color = parseColor(*color, QStringLiteral("wordmark.color"));
    reader.boolean("italic");
    return style;
  }

  SurfaceFill readFill(const ObjectReader& reader, const QString& key) const {
    SurfaceFill fill;
    fill.image = imageRef(reader, "image", key + ".image");
    // Without the key the fill keeps the darkening that SurfaceFill starts with.
    fill.imageDarken = reader.number("imageDarken").value_or(fill.imageDarken);
    fill.gradientColors = gradientPair(reader, key + ".gradientColors");
    return fill;
  }

  // Only checks the section: nothing from it is stored in the pack, but a fault in it fails the
  // whole manifest.
  void checkBlockChrome(const ObjectReader& reader) const {
    const auto frame = reader.text("frame");
    const auto guide = reader.text("sliceGuide");
    // A guide has to be opened and measured as a local file, which only a folder pack has.
    if (guide && source_ != Source::folder) {
      fail((source_ == Source::online ? QStringLiteral("An online pack")
                                      : QStringLiteral("A built-in pack")) +
           QStringLiteral(" sets blockChrome.sliceInsets instead of a sliceGuide."));
    }
    // The insets are looked at only without a guide; when both are given, the guide is used and
    // sliceInsets isn't checked.
    if (!guide) {
      if (const Json* insets = reader.get("sliceInsets")) {
        const bool fourNumbers = insets->is_array() && insets->size() == 4 &&
                                 std::all_of(insets->begin(), insets->end(),
                                             [](const Json& v) { return v.is_number(); });
        if (!fourNumbers)
          fail(QStringLiteral("blockChrome.sliceInsets must be [left, top, right, bottom]."));
      }
    } else {
      const ThemeImageRef guideRef = localRef(*guide, QStringLiteral("blockChrome.sliceGuide"));
      // localRef has either thrown or set file, so the dereference holds. The guide is measured
      // here to refuse one that has no marked area.
      auto insets = sliceInsetsFromGuide(*guideRef.file);
      if (!insets) fail(insets.error());
    }
    // Called for its check; the resolved reference is dropped.
    if (frame) resolveRef(*frame, QStringLiteral("blockChrome.frame"));
  }

  // The keys only a built-in pack sets: the look of task blocks, the suggested sound, the
  // picker's category and tags, and the colour set, which may derive from the look read before.
  static void readBuiltInLook(const ObjectReader& top, ThemePack& pack) {
    // Shared by blockTextures and blockGrainKind, which take their names from the same set.
    const auto kindNamed = [](const QString& name, const QString& path) {
      return namedValue(name, path,
                        [](const QString& text) { return blockTextureKindFromName(text); });
    };
    pack.blockBase = optionalColor(top, "blockBase", QStringLiteral("blockBase"));
    pack.blockBaseStrength = top.number("blockBaseStrength").value_or(pack.blockBaseStrength);
    if (auto names = top.texts("blockTextures")) {
      // An empty list in the manifest leaves an empty list here, which differs from nullopt for an
      // absent key.
      pack.blockTextures.emplace();
      for (const QString& name : *names) {
        pack.blockTextures->push_back(kindNamed(name, QStringLiteral("blockTextures")));
      }
    }
    pack.blockSoftPastel = top.boolean("blockSoftPastel").value_or(pack.blockSoftPastel);
    pack.blockInk = optionalColor(top, "blockInk", QStringLiteral("blockInk"));
    if (auto name = top.text("blockGrainKind")) {
      pack.blockGrainKind = kindNamed(*name, QStringLiteral("blockGrainKind"));
    }
    pack.blockGrainColor = optionalColor(top, "blockGrainColor", QStringLiteral("blockGrainColor"));
    pack.blockGrainAlpha = top.number("blockGrainAlpha").value_or(pack.blockGrainAlpha);
    pack.blockAccent = optionalColor(top, "blockAccent", QStringLiteral("blockAccent"));
    if (auto name = top.text("blockVisualStyle")) {
      pack.blockStyle =
          namedValue(*name, QStringLiteral("blockVisualStyle"),
                     [](const QString& text) { return blockVisualStyleFromName(text); });
    }
    if (auto name = top.text("ambientSound")) {
      pack.ambientSound = namedValue(*name, QStringLiteral("ambientSound"),
                                     [](const QString& text) { return ambientSoundFromId(text); });
    }
    if (auto name = top.text("category")) {
      pack.category = namedValue(*name, QStringLiteral("category"),
                                 [](const QString& text) { return themeCategoryFromName(text); });
    }
    pack.tags = top.texts("tags").value_or(QStringList());
    // Comes after the rest of the look, because a derived set is given the pack and may use its
    // accents.
    if (auto colors = top.object("colors")) pack.colors = readColorSet(*colors, pack);
  }

  // A colour set drawn by hand gives every role; one that gives only "brightness" derives from
  // the pack's backdrop and accents.
  static TarpinColors readColorSet(const ObjectReader& reader, const ThemePack& pack) {
    const auto brightnessName = reader.text("brightness");
    // A missing brightness compares unequal to both names and so fails here too, which makes the
    // dereference below valid. The match is exact: "Dark" is refused.
    if (brightnessName != QLatin1String("light") && brightnessName != QLatin1String("dark")) {
      fail(QStringLiteral("colors.brightness must be \"light\" or \"dark\"."));
    }
    const Brightness brightness =
        *brightnessName == QLatin1String("dark") ? Brightness::dark : Brightness::light;
    const auto roles = colorRoles();
    // One role is enough to count as drawn, and then all are required: "brightness" with only
    // "accent" fails, naming colors.background as the first one missing.
    const bool drawn = reader.get("taskColors") ||
                       std::any_of(roles.begin(), roles.end(),
                                   [&](const auto& role) { return reader.get(role.first); });
    if (!drawn) {
      // derivedColorSet is called only when the gradient is there to take a hue from.
      if (!pack.backdrop.gradientColors) {
        fail(QStringLiteral(
            "colors without its roles takes its hue from backdrop.gradientColors, which this "
            "pack doesn't set."));
      }
      return derivedColorSet(brightness, pack);
    }
    // The dark defaults are just a starting value, for light sets too; brightness, each listed
    // role and the task colours are overwritten below.
    TarpinColors colors = TarpinColors::darkDefault();
    colors.brightness = brightness;
    for (const auto& [key, field] : roles) {
      const QString path = QStringLiteral("colors.") + QLatin1String(key);
      const Json* value = reader.get(key);
      if (!value) fail(path + " is missing: a colour set gives every role, or only brightness.");
      // field is a pointer to member, so one loop can fill each role without naming it.
      colors.*field = parseColor(*value, path);
    }
    const Json* tasks = reader.get("taskColors");
    // The length must match exactly before the loop below indexes both lists with the same i.
    if (!tasks || !tasks->is_array() || tasks->size() != colors.taskColors.size()) {
      fail(QStringLiteral("colors.taskColors must be a list of exactly 8 colours."));
    }
    for (std::size_t i = 0; i < colors.taskColors.size(); ++i) {
      colors.taskColors[i] = parseColor((*tasks)[i], QStringLiteral("colors.taskColors"));
    }
    return colors;
  }

  // The single colours of a drawn set, by manifest key, in the set's order.
  static std::array<std::pair<const char*, QRgb TarpinColors::*>, 18> colorRoles() {
    // The order decides which missing role is reported first. The array size has to follow the
    // number of rows: a surplus row won't compile, but a missing one would leave a null key for
    // the reader to look up.
    return {{{"background", &TarpinColors::background},
             {"surface", &TarpinColors::surface},
             {"raised", &TarpinColors::raised},
             {"border", &TarpinColors::border},
             {"hairline", &TarpinColors::hairline},
             {"text", &TarpinColors::text},
             {"textSecondary", &TarpinColors::textSecondary},
             {"textMuted", &TarpinColors::textMuted},
             {"accent", &TarpinColors::accent},
             {"accent2", &TarpinColors::accent2},
             {"playhead", &TarpinColors::playhead},
             {"gridMajor", &TarpinColors::gridMajor},
             {"grid", &TarpinColors::grid},
             {"success", &TarpinColors::success},
             {"danger", &TarpinColors::danger},
             {"focus", &TarpinColors::focus},
             {"glass", &TarpinColors::glass},
             {"onGlass", &TarpinColors::onGlass}}};
  }

  // The image reference under key, checked against the pack's base; the key is the path when
  // no other path is given.
  std::optional<ThemeImageRef> imageRef(const ObjectReader& reader, const char* key,
                                        const QString& path = {}) const {
    // An empty reference counts as present and goes on to resolveRef, where each kind of source
    // refuses it.
    const auto ref = reader.text(key);
    if (!ref) return std::nullopt;
    return resolveRef(*ref, path.isEmpty() ? QString::fromLatin1(key) : path);
  }

  // Each source fills a different field of the result: file, url or asset.
  ThemeImageRef resolveRef(const QString& ref, const QString& path) const {
    switch (source_) {
      case Source::folder:
        return localRef(ref, path);
      case Source::online:
        return remoteRef(ref, path);
      case Source::builtIn:
        return assetRef(ref, path);
    }
    // Reached only for a value outside the enum; it gives the function a return on every path.
    return localRef(ref, path);
  }

  ThemeImageRef localRef(const QString& ref, const QString& path) const {
    const QString folder = QFileInfo(base_).canonicalFilePath();
    const QFileInfo target(QDir(base_).filePath(ref));
    // The canonical path has links and ".." resolved, so a link in the pack that leads outside is
    // judged by where it ends. It is empty when the file doesn't exist.
    const QString canonical = target.canonicalFilePath();
    // The added "/" matters: without it a pack in "/themes/sea" would accept a file in
    // "/themes/sea2".
    const bool inside = !folder.isEmpty() && !canonical.isEmpty() && target.isFile() &&
                        canonical.startsWith(folder + QLatin1Char('/'));
    if (!inside) {
      fail(path + " points at " + quoted(ref) + ", which isn't in the pack folder.");
    }
    ThemeImageRef image;
    // Built on base as given rather than on the canonical path, so the pack's paths stay under the
    // folder the caller named.
    image.file = QDir::cleanPath(QDir(base_).absoluteFilePath(ref));
    return image;
  }

  // Deliberately coarse: ".." is refused anywhere, even in "a..b.png". The colon rules out
  // references with a scheme or a drive letter, and the leading slash those that start from the
  // root.
  static bool unusableRelativeRef(const QString& text) {
    return text.isEmpty() || text.contains(QLatin1String("..")) ||
           text.startsWith(QLatin1Char('/')) || text.contains(QLatin1Char(':'));
  }

  ThemeImageRef remoteRef(const QString& ref, const QString& path) const {
    QString cleaned = ref;
    cleaned.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The decoded form is what a server sees, so it must pass the same tests.
    QString decoded = QUrl::fromPercentEncoding(cleaned.toUtf8());
    decoded.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Both forms are needed: "%2e%2e/bg.png" has no ".." as written but decodes to "../bg.png",
    // which is refused.
    if (unusableRelativeRef(cleaned) || unusableRelativeRef(decoded)) {
      fail(path + " points at " + quoted(ref) + ", which an online pack cannot use.");
    }
    ThemeImageRef image;
    // Exactly one slash joins the parts, so base "packs/sea" and "art\bg.png" give
    // "packs/sea/art/bg.png". Escapes stay as written; the decoded form serves only the test.
    image.url = (base_.endsWith(QLatin1Char('/')) ? base_ : base_ + QLatin1Char('/')) + cleaned;
    return image;
  }

  // A built-in pack names a picture among the application's own assets, as written.
  static ThemeImageRef assetRef(const QString& ref, const QString& path) {
    // A backslash is refused rather than turned round, because the asset name is kept unchanged.
    if (unusableRelativeRef(ref) || ref.contains(QLatin1Char('\\'))) {
      fail(path + " points at " + quoted(ref) + ", which a built-in pack cannot use.");
    }
    ThemeImageRef image;
    image.asset = ref;
    return image;
  }

  // The pack folder's path or the online folder's address; empty for a built-in pack, whose
  // references don't use it.
  QString base_;
  Source source_;
};

Result<ThemePack> parseWith(const QString& text, const QString& base, Source source) {
  QString jsonError;
  const Json document = parseJson(text, &jsonError);
  // A syntax error gives a discarded value instead of an exception, with the reason left in
  // jsonError.
  if (document.is_discarded()) {
    return Result<ThemePack>::failure("theme.json is not valid JSON: " + jsonError);
  }
  // Needed before the ObjectReader is made, since its lookups expect an object; a valid document
  // such as [] stops here.
  if (!document.is_object()) {
    return Result<ThemePack>::failure(QStringLiteral("theme.json must be a JSON object."));
  }
  // document lives until the function returns, so the readers' references hold for the whole read.
  // Only FormatError is caught; other exceptions pass through to the caller.
  try {
    return Result<ThemePack>::success(ManifestReader(base, source).read(ObjectReader(document)));
  } catch (const FormatError& error) {
    return Result<ThemePack>::failure(error.message);
  }
}

}  // namespace

// A plain test of the prefix; parse treats any other base as a folder path.
bool isRemote(const QString& base) {
  return base.startsWith(QLatin1String("https://")) || base.startsWith(QLatin1String("http://"));
}

Result<ThemePack> parse(const QString& text, const QString& base) {
  return parseWith(text, base, isRemote(base) ? Source::online : Source::folder);
}

// The base is empty because asset references are never joined to one.
Result<ThemePack> parseBuiltIn(const QString& text) {
  return parseWith(text, QString(), Source::builtIn);
}

Result<QMarginsF> sliceInsetsFromGuide(const QString& file) {
  QFile guide(file);
  if (!guide.open(QIODevice::ReadOnly)) return Result<QMarginsF>::failure(guide.errorString());
  QByteArray bytes = guide.readAll();
  // The buffer works on bytes without copying it, so bytes must outlive both the buffer and the
  // reader.
  QBuffer buffer(&bytes);
  QImageReader reader(&buffer);
  const QSize declared = reader.size();
  QImage image;
  // The declared size is checked before decoding, so a huge image costs no pixel memory. The
  // product is 64-bit because 65536 x 65536 overflows an int. The limit is on the area: 8192 x
  // 2048 just passes. A format that declares no size is decoded anyway.
  if (!declared.isValid() || qint64(declared.width()) * declared.height() <= kMaxGuidePixels) {
    image = reader.read();
  }
  // An image over the limit was never read, so it ends here with the same message as a damaged
  // one.
  if (image.isNull()) {
    return Result<QMarginsF>::failure("Could not read " + quoted(file) + " as an image.");
  }
  // This format lets each row be read as QRgb below. Its colours aren't premultiplied by alpha, so
  // half-transparent green still has a green value of 255.
  image = image.convertToFormat(QImage::Format_ARGB32);
  const int w = image.width();
  const int h = image.height();
  // The minimums start past the last pixel and the maximums before the first, so the first match
  // sets all four. maxX still at -1 afterwards means no match.
  int minX = w, maxX = -1, minY = h, maxY = -1;
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      const QRgb pixel = row[x];
      // The match is exact: green 254, as left by smoothing or lossy compression, doesn't count.
      // Any alpha above 0 does.
      if (qAlpha(pixel) != 0 && qRed(pixel) == 0 && qGreen(pixel) == 255 && qBlue(pixel) == 0) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
    }
  }
  if (maxX == -1) {
    return Result<QMarginsF>::failure(quoted(file) +
                                      " has no marker-coloured pixels (looking for rgb(0,255,0)) — "
                                      "nothing is marked as stretchy.");
  }
  // Right and bottom count the pixels beyond the last green one. In a 30 x 30 guide with green
  // from x 10 to 19 and y 12 to 17, the insets are 10, 12, 30 - 19 - 1 = 10 and 30 - 17 - 1 = 12.
  // Green touching an edge gives 0 there.
  return Result<QMarginsF>::success(QMarginsF(minX, minY, w - maxX - 1, h - maxY - 1));
}

}  // namespace nolvex::ThemePackManifest
