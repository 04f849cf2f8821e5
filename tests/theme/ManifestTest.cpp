/*
 * Feeds manifest text to ThemePackManifest and compares the parsed pack, or the error sentence,
 * with the expected one. The base passed to parse decides how references are read: a web address
 * applies the online rules and yields URLs, while a folder path demands existing files inside that
 * folder. parseBuiltIn accepts further keys and keeps asset paths as written. The slice guide
 * tests save small pictures and read margins back from them, first directly and then through a
 * local manifest.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "PackFolder.h"
#include "theme/PackColorSets.h"
#include "theme/ThemePackManifest.h"

namespace nolvex {
namespace {

using testing::PackFolder;

// Turns a result into text that can be compared: the error sentence, or "(parsed)" when the
// manifest was wrongly accepted. The default base is a web address, so callers that give none get
// the rules for online packs.
QString errorOf(const QString& json, const QString& base = QStringLiteral("https://x.test/p/")) {
  auto result = ThemePackManifest::parse(json, base);
  return result ? QStringLiteral("(parsed)") : result.error();
}

TEST(ThemePackManifestTest, OnlyIdAndNameGiveTheDocumentedDefaults) {
  // The folder need not exist, because this manifest refers to no file.
  auto pack = ThemePackManifest::parse(R"({"id":"calm","name":"Calm"})", "/nowhere");
  ASSERT_TRUE(pack) << pack.error().toStdString();
  EXPECT_EQ(pack->tagline, QString());
  EXPECT_EQ(pack->blockTextureAlpha, 0.055);
  EXPECT_EQ(pack->buttonDepth, ChromeDepth{});
  EXPECT_EQ(pack->popup.imageDarken, 0.35);
  EXPECT_EQ(pack->buttonBackground.imageDarken, 0.35);
  // The backdrop has its own default of 0.25, whereas the popup and the button background use
  // 0.35.
  EXPECT_EQ(pack->backdrop.imageDarken, 0.25);
  EXPECT_FALSE(pack->backdrop.hasImage());
  EXPECT_EQ(pack->category, ThemeCategory::classic);
  EXPECT_EQ(pack->ambientSound, AmbientSound::meditation);
  EXPECT_TRUE(pack->tags.isEmpty());
  EXPECT_FALSE(pack->colors.has_value());
}

TEST(ThemePackManifestTest, ButtonDepthObjectDefaultsDifferFromNoObject) {
  // An empty object is not the same as a missing key. Without the key the pack keeps
  // ChromeDepth{}, as in the test above; with {} each absent opacity takes the parser's own
  // default, 0.18 for the highlight and 0.35 for the shadow.
  auto pack = ThemePackManifest::parse(R"({"id":"a","name":"A","buttonDepth":{}})", "/x");
  ASSERT_TRUE(pack);
  EXPECT_EQ(pack->buttonDepth.highlightOpacity, 0.18);
  EXPECT_EQ(pack->buttonDepth.shadowOpacity, 0.35);
}

TEST(ThemePackManifestTest, ColoursAcceptBothLengthsAndEitherCase) {
  // Gives 0 when the manifest is refused or has no tint. No case expects 0, so either failure
  // shows up as a mismatch.
  const auto colorOf = [](const char* text) {
    auto pack = ThemePackManifest::parse(
        QStringLiteral(R"({"id":"a","name":"A","iconTint":"%1"})").arg(text), "/x");
    return pack ? pack->iconTint.value_or(0) : 0u;
  };
  // Six digits get an opaque alpha, so 1a2b3c becomes FF1A2B3C. Eight digits start with the alpha.
  // The # may be left out, and blanks around the value are dropped.
  EXPECT_EQ(colorOf("#1a2b3c"), 0xFF1A2B3Cu);
  EXPECT_EQ(colorOf("FF1A2B3C"), 0xFF1A2B3Cu);
  EXPECT_EQ(colorOf("  #80FFFFFF "), 0x80FFFFFFu);
}

TEST(ThemePackManifestTest, FaultsAreReportedWithTheirExactSentences) {
  // Holds the two required keys and ends in a comma, so each case can append one faulty key and
  // reach the check for it. Cases about id and name spell out the whole object instead.
  const QString head = QStringLiteral(R"("id":"a","name":"A",)");
  // Since errorOf uses a web base, the references here meet the online rules. These refuse "..", a
  // drive letter, an empty string, a leading slash, and dots written as %2e, which would turn into
  // ".." once the address is decoded. The sentence quotes the reference as it was written.
  const std::vector<std::pair<QString, QString>> cases{
      {"[1]", "theme.json must be a JSON object."},
      {R"({"name":"A"})", R"(theme.json is missing a non-empty "id".)"},
      {R"({"id":"","name":"A"})", R"(theme.json is missing a non-empty "id".)"},
      {R"({"id":"a","name":7})", R"(theme.json is missing a non-empty "name".)"},
      {R"({"id":"..","name":"A"})",
       R"("id" must be a plain folder name: no "/" or "\", and not "." or "..".)"},
      {R"({"id":"a/b","name":"A"})",
       R"("id" must be a plain folder name: no "/" or "\", and not "." or "..".)"},
      {R"({"id":"a\\b","name":"A"})",
       R"("id" must be a plain folder name: no "/" or "\", and not "." or "..".)"},
      {"{" + head + R"("tagline":3})", R"("tagline" must be a string.)"},
      {"{" + head + R"("backdrop":[]})", R"("backdrop" must be a JSON object.)"},
      {"{" + head + R"("backdrop":{"imageDarken":"x"}})", R"("imageDarken" must be a number.)"},
      {"{" + head + R"("backdrop":{"gradientColors":["#000000"]}})",
       "backdrop.gradientColors must be a list of exactly 2 colours."},
      {"{" + head + R"("backdrop":{"gradientColors":["#000000", 5]}})",
       R"(backdrop.gradientColors must be a "#RRGGBB" or "#AARRGGBB" string.)"},
      {"{" + head + R"("wordmark":{"color":"#12345"}})",
       R"(wordmark.color "#12345" must be "#RRGGBB" or "#AARRGGBB".)"},
      {"{" + head + R"("wordmark":{"color":"#GG0000"}})",
       R"(wordmark.color "#GG0000" isn't valid hex.)"},
      // The font family is checked before the colour is read.
      {"{" + head + R"("wordmark":{"color":"bad","fontFamily":1}})",
       R"("fontFamily" must be a string.)"},
      {"{" + head + R"("wordmark":{"italic":"yes"}})", R"("italic" must be true or false.)"},
      {"{" + head + R"("blockChrome":{"sliceInsets":[1,2,3]}})",
       "blockChrome.sliceInsets must be [left, top, right, bottom]."},
      {"{" + head + R"("blockChrome":{"sliceGuide":"g.png"}})",
       "An online pack sets blockChrome.sliceInsets instead of a sliceGuide."},
      {"{" + head + R"("blockChrome":{"frame":3}})", R"("frame" must be a string.)"},
      {"{" + head + R"("heroEdges":{"top":1}})", R"("top" must be a string.)"},
      {"{" + head + R"("buttonDepth":{"shadowOpacity":null,"highlightOpacity":"1"}})",
       R"("highlightOpacity" must be a number.)"},
      {"{" + head + R"("popup":{"gradientColors":"#000000"}})",
       "popup.gradientColors must be a list of exactly 2 colours."},
      {"{" + head + R"("blockTextureAlpha":"0.1"})", R"("blockTextureAlpha" must be a number.)"},
      {"{" + head + R"("topBarBackground":"img/../x.png"})",
       R"(topBarBackground points at "img/../x.png", which an online pack cannot use.)"},
      {"{" + head + R"("toolbarBackground":"C:/x.png"})",
       R"(toolbarBackground points at "C:/x.png", which an online pack cannot use.)"},
      {"{" + head + R"("timelineBackground":""})",
       R"(timelineBackground points at "", which an online pack cannot use.)"},
      {"{" + head + R"("popup":{"image":"/abs.png"}})",
       R"(popup.image points at "/abs.png", which an online pack cannot use.)"},
      {"{" + head + R"("popup":{"image":"img/%2e%2e/%2E%2e/secret"}})",
       R"(popup.image points at "img/%2e%2e/%2E%2e/secret", which an online pack cannot use.)"},
  };
  for (const auto& [json, message] : cases) {
    // One fault is reported for each manifest, so where two are present the order of the checks
    // decides the sentence. Reordering the parser's reads can break cases here without any rule
    // having changed.
    EXPECT_EQ(errorOf(json), message) << json.toStdString();
  }
  // Just the start is compared, as the rest of the sentence depends on the kind of JSON error.
  EXPECT_TRUE(errorOf("{nope").startsWith("theme.json is not valid JSON: "));
}

TEST(ThemePackManifestTest, RemoteReferencesBecomeAddressesUnderTheBase) {
  // In JSON, img\\x.png stands for a single backslash, which must become a slash in the address.
  // The base has no slash at its end, so the parser has to put one between "a" and "img/x.png".
  auto pack = ThemePackManifest::parse(
      R"({"id":"a","name":"A","backdrop":{"image":"img\\x.png","gradientColors":["#000000","#FFFFFF"]},
          "blockChrome":{"sliceInsets":[1,2,3,4],"frame":"f.png"},"heroEdges":{"bottom":"e.png"}})",
      QStringLiteral("https://x.test/packs/a"));
  ASSERT_TRUE(pack) << pack.error().toStdString();
  EXPECT_EQ(pack->backdrop.image->url, QStringLiteral("https://x.test/packs/a/img/x.png"));
  EXPECT_EQ(pack->backdrop.gradientColors, (std::vector<QRgb>{0xFF000000, 0xFFFFFFFF}));
  EXPECT_EQ(pack->heroEdgeBottom.image->url, QStringLiteral("https://x.test/packs/a/e.png"));
  // Hero edges are separate: giving the bottom one leaves the top without a picture.
  EXPECT_FALSE(pack->heroEdgeTop.hasImage());
  EXPECT_TRUE(ThemePackManifest::isRemote("http://x"));
  EXPECT_FALSE(ThemePackManifest::isRemote("/home/x"));
}

TEST(ThemePackManifestTest, LocalReferencesMustNameFilesInsideThePackFolder) {
  // A real picture outside the pack, so its refusal below must come from where it lies and not
  // from its being absent.
  PackFolder outside;
  outside.image("outside.png");
  PackFolder pack;
  pack.image("top.png");
  pack.image("sub/deep.png");
  // Passing the pack's folder as base selects the local rules, under which a reference is checked
  // against the disk during parsing.
  const auto parse = [&](const QString& ref) {
    return ThemePackManifest::parse(
        QStringLiteral(R"({"id":"a","name":"A","topBarBackground":"%1"})").arg(ref), pack.path());
  };
  auto ok = parse("top.png");
  ASSERT_TRUE(ok) << ok.error().toStdString();
  EXPECT_EQ(ok->topBarBackground.image->file, pack.file("top.png"));
  EXPECT_TRUE(parse("sub/deep.png"));
  // In turn: a file that does not exist, a step up to the parent, an absolute path to an existing
  // picture, and a folder instead of a file. They share one sentence, so a caller cannot tell
  // these causes apart.
  for (const QString& ref : {QStringLiteral("missing.png"), QStringLiteral("../x.png"),
                             outside.file("outside.png"), QStringLiteral("sub")}) {
    auto refused = parse(ref);
    ASSERT_FALSE(refused) << ref.toStdString();
    EXPECT_EQ(refused.error(),
              "topBarBackground points at \"" + ref + "\", which isn't in the pack folder.");
  }
  // The link's name lies inside the pack but its target does not. Comparing path text alone would
  // accept it, so the check has to follow the link.
  ASSERT_TRUE(QFile::link(outside.file("outside.png"), pack.file("link.png")));
  EXPECT_FALSE(parse("link.png"));
}

// Keys that only a built-in pack may set, with a backdrop that names an asset.
const QString kBuiltInLook = QStringLiteral(R"({"id":"p","name":"P",
    "backdrop":{"image":"assets/themes/p/backdrop.webp","imageDarken":0.1,
                "gradientColors":["#000000","#102030","#FFFFFF"],"liveScene":"koiPond"},
    "iconTint":"#F2644E","blockBase":"#0B2534","blockBaseStrength":0.3,
    "blockTextures":["bubble","wave"],"blockSoftPastel":true,"blockInk":"#101010",
    "blockGrainKind":"grain","blockGrainColor":"#FFFFFF","blockGrainAlpha":0.03,
    "blockAccent":"#FF0000","blockVisualStyle":"neonCyber","ambientSound":"rain",
    "category":"darkNeon","tags":["A","B"],"colors":{"brightness":"dark"}})");

TEST(ThemePackManifestTest, BuiltInManifestsSetWhatOnlyBuiltInPacksHave) {
  // parseBuiltIn takes no base, because built-in references are not looked up in a pack folder or
  // joined to an address.
  auto pack = ThemePackManifest::parseBuiltIn(kBuiltInLook);
  ASSERT_TRUE(pack) << pack.error().toStdString();
  // The asset path is kept exactly as written and fills the first member of the reference; the
  // other two stay empty.
  EXPECT_EQ(pack->backdrop.image, (ThemeImageRef{QStringLiteral("assets/themes/p/backdrop.webp"),
                                                 std::nullopt, std::nullopt}));
  // Three gradient colours are allowed here, while the other kinds of pack must give exactly two.
  EXPECT_EQ(pack->backdrop.gradientColors, (std::vector<QRgb>{0xFF000000, 0xFF102030, 0xFFFFFFFF}));
  EXPECT_EQ(pack->backdrop.liveScene, LiveSceneKind::koiPond);
  EXPECT_EQ(pack->backdrop.imageDarken, 0.1);
  EXPECT_EQ(pack->blockBase, 0xFF0B2534u);
  EXPECT_EQ(pack->blockBaseStrength, 0.3);
  EXPECT_EQ(pack->blockTextures,
            (std::vector<BlockTextureKind>{BlockTextureKind::bubble, BlockTextureKind::wave}));
  EXPECT_TRUE(pack->blockSoftPastel);
  EXPECT_EQ(pack->blockInk, 0xFF101010u);
  EXPECT_EQ(pack->blockGrainKind, BlockTextureKind::grain);
  EXPECT_EQ(pack->blockGrainColor, 0xFFFFFFFFu);
  EXPECT_EQ(pack->blockGrainAlpha, 0.03);
  EXPECT_EQ(pack->blockAccent, 0xFFFF0000u);
  EXPECT_EQ(pack->blockStyle, BlockVisualStyle::neonCyber);
  EXPECT_EQ(pack->ambientSound, AmbientSound::rain);
  EXPECT_EQ(pack->category, ThemeCategory::darkNeon);
  EXPECT_EQ(pack->tags, (QStringList{"A", "B"}));
  // A set that gives only its brightness derives from the second gradient colour and the
  // accents; the block accent differs from the icon tint, so it is the second accent.
  EXPECT_EQ(pack->colors, derivedColorSet(Brightness::dark, 0xFF102030, 0xFFF2644E, 0xFFFF0000));
}

TEST(ThemePackManifestTest, InstalledAndOnlinePacksIgnoreTheBuiltInKeys) {
  QString json = kBuiltInLook;
  // The asset picture and the middle colour are taken out because they would be refused as faults,
  // not ignored: the picture is no file under either base, and three colours exceed the two
  // allowed. Everything else that is special to built-in packs stays in the text.
  json.replace(QStringLiteral(R"("image":"assets/themes/p/backdrop.webp",)"), QString());
  json.replace(QStringLiteral(R"("#102030",)"), QString());
  for (const QString& base : {QStringLiteral("/nowhere"), QStringLiteral("https://x.test/p/")}) {
    auto pack = ThemePackManifest::parse(json, base);
    ASSERT_TRUE(pack) << pack.error().toStdString();
    // Built by hand from the keys that any pack may set. Comparing whole packs then proves that
    // the remaining keys, such as blockBase, category, tags and colors, left their defaults
    // untouched under both bases.
    ThemePack plain;
    plain.id = QStringLiteral("p");
    plain.name = QStringLiteral("P");
    plain.backdrop.imageDarken = 0.1;
    plain.backdrop.gradientColors = std::vector<QRgb>{0xFF000000, 0xFFFFFFFF};
    plain.iconTint = 0xFFF2644E;
    EXPECT_EQ(*pack, plain) << base.toStdString();
  }
}

TEST(ThemePackManifestTest, BuiltInFaultsNameTheirKey) {
  const QString head = QStringLiteral(R"("id":"a","name":"A",)");
  // Each body is wrapped with head and braces in the loop below. An unknown word and a value of
  // the wrong type give different sentences: "loud" isn't a known name, whereas 3 must be a
  // string. For lists the offending entry is quoted, so "zigzag" is named and the valid "wave"
  // before it is not.
  const std::vector<std::pair<QString, QString>> cases{
      {R"("category":"loud")", R"(category "loud" isn't a known name.)"},
      {R"("blockVisualStyle":3)", R"("blockVisualStyle" must be a string.)"},
      {R"("ambientSound":"silence")", R"(ambientSound "silence" isn't a known name.)"},
      {R"("blockTextures":"wave")", R"("blockTextures" must be a list of strings.)"},
      {R"("blockTextures":["wave","zigzag"])", R"(blockTextures "zigzag" isn't a known name.)"},
      {R"("blockGrainKind":"zigzag")", R"(blockGrainKind "zigzag" isn't a known name.)"},
      {R"("blockSoftPastel":"yes")", R"("blockSoftPastel" must be true or false.)"},
      {R"("blockBaseStrength":"0.3")", R"("blockBaseStrength" must be a number.)"},
      {R"("blockInk":"#12345")", R"(blockInk "#12345" must be "#RRGGBB" or "#AARRGGBB".)"},
      {R"("tags":["A",1])", R"("tags" must be a list of strings.)"},
      {R"("backdrop":{"liveScene":"moon"})", R"(backdrop.liveScene "moon" isn't a known name.)"},
      {R"("backdrop":{"gradientColors":["#000000"]})",
       "backdrop.gradientColors must be a list of 2 or 3 colours."},
      {R"("backdrop":{"gradientColors":["#000000","#000000","#000000","#000000"]})",
       "backdrop.gradientColors must be a list of 2 or 3 colours."},
      {R"("backdrop":{"image":"../x.webp"})",
       R"(backdrop.image points at "../x.webp", which a built-in pack cannot use.)"},
      {R"("heroEdges":{"top":"/x.webp"})",
       R"(heroEdges.top points at "/x.webp", which a built-in pack cannot use.)"},
      {R"("blockChrome":{"sliceGuide":"g.png"})",
       "A built-in pack sets blockChrome.sliceInsets instead of a sliceGuide."},
      {R"("colors":[])", R"("colors" must be a JSON object.)"},
      {R"("colors":{"brightness":"dim"})", R"(colors.brightness must be "light" or "dark".)"},
      {R"("colors":{"brightness":"dark"})",
       "colors without its roles takes its hue from backdrop.gradientColors, which this pack "
       "doesn't set."},
      {R"("colors":{"brightness":"dark","background":"#000000"})",
       "colors.surface is missing: a colour set gives every role, or only brightness."},
  };
  for (const auto& [body, message] : cases) {
    // The fallback text "(parsed)" makes an accepted manifest fail the comparison, and keeps
    // error() from being called on a success.
    auto result = ThemePackManifest::parseBuiltIn("{" + head + body + "}");
    EXPECT_EQ(result ? QStringLiteral("(parsed)") : result.error(), message) << body.toStdString();
  }
}

TEST(ThemePackManifestTest, BuiltInColourSetsDrawnByHandGiveEveryRole) {
  // A colour set gives either its brightness alone, and is then derived, or every role. This
  // string collects the 18 single-colour roles; taskColors is left to each call, so the list can
  // be varied by itself.
  QString roles;
  for (const char* role : {"background", "surface", "raised", "border", "hairline", "text",
                           "textSecondary", "textMuted", "accent", "accent2", "playhead",
                           "gridMajor", "grid", "success", "danger", "focus", "glass", "onGlass"}) {
    // The comma at the end of each entry lets the next key follow directly, so whatever is passed
    // as tasks must be a key with a value to keep the JSON valid.
    roles += QStringLiteral(R"("%1":"#80102030",)").arg(QLatin1String(role));
  }
  const auto parse = [&](const QString& tasks) {
    return ThemePackManifest::parseBuiltIn(
        QStringLiteral(R"({"id":"a","name":"A","colors":{"brightness":"light",%1%2}})")
            .arg(roles, tasks));
  };
  auto pack = parse(QStringLiteral(
      R"("taskColors":["#000001","#000002","#000003","#000004","#000005","#000006","#000007","#000008"])"));
  ASSERT_TRUE(pack) << pack.error().toStdString();
  EXPECT_EQ(pack->colors->brightness, Brightness::light);
  EXPECT_EQ(pack->colors->background, 0x80102030u);
  EXPECT_EQ(pack->colors->onGlass, 0x80102030u);
  // The eight colours differ, so checking the first and the last also shows that the list keeps
  // its order.
  EXPECT_EQ(pack->colors->taskColors[0], 0xFF000001u);
  EXPECT_EQ(pack->colors->taskColors[7], 0xFF000008u);

  // A list that is too short and a list that is missing give the same sentence. The key "x" is a
  // filler that closes the JSON properly after the last comma.
  for (const QString& tasks : {QString(R"("taskColors":["#000000"])"), QString(R"("x":1)")}) {
    auto refused = parse(tasks);
    ASSERT_FALSE(refused) << tasks.toStdString();
    EXPECT_EQ(refused.error(),
              QStringLiteral("colors.taskColors must be a list of exactly 8 colours."));
  }
}

// Draws an opaque white 10 by 10 picture with the given pixels in the marker colour. The format is
// not premultiplied, so a fully transparent marker can still carry its green value; premultiplied
// pixels would reduce it to 0.
QImage guideImage(std::initializer_list<QPoint> markers, QRgb marker = 0xFF00FF00) {
  QImage image(10, 10, QImage::Format_ARGB32);
  image.fill(0xFFFFFFFF);
  for (QPoint p : markers) image.setPixel(p, marker);
  return image;
}

TEST(SliceGuideTest, InsetsAreTheDistancesToTheMarkersBoundingBox) {
  PackFolder folder;
  const QString path = folder.file("guide.png");
  // The marker at x 3, y 2 has 3 columns to its left and 2 rows above. On the other sides 9 - 3 =
  // 6 columns and 9 - 2 = 7 rows remain, which gives left 3, top 2, right 6, bottom 7.
  guideImage({{3, 2}}).save(path, "PNG");
  auto one = ThemePackManifest::sliceInsetsFromGuide(path);
  ASSERT_TRUE(one);
  EXPECT_EQ(*one, QMarginsF(3, 2, 6, 7));

  // Two markers span x 1 to 8 and y 1 to 5, so the right margin is 9 - 8 = 1 and the bottom one 9
  // - 5 = 4. The same path is written again, so the guide must be read afresh on each call.
  guideImage({{1, 1}, {8, 5}}).save(path, "PNG");
  EXPECT_EQ(*ThemePackManifest::sliceInsetsFromGuide(path), QMarginsF(1, 1, 1, 4));

  // The marker has to match exactly: green with zero alpha does not count, nor does an opaque
  // green of 254. PNG is lossless, so the file keeps such a difference of one step.
  for (QRgb notMarker : {QRgb(0x0000FF00), QRgb(0xFF00FE00)}) {
    guideImage({{4, 4}}, notMarker).save(path, "PNG");
    auto none = ThemePackManifest::sliceInsetsFromGuide(path);
    ASSERT_FALSE(none);
    EXPECT_EQ(none.error(), "\"" + path +
                                "\" has no marker-coloured pixels (looking for rgb(0,255,0)) — "
                                "nothing is marked as stretchy.");
  }

  // The name ends in .png but the contents are text, so decoding fails. That is reported apart
  // from a readable picture without markers.
  folder.write("junk.png", "not a picture");
  EXPECT_EQ(ThemePackManifest::sliceInsetsFromGuide(folder.file("junk.png")).error(),
            "Could not read \"" + folder.file("junk.png") + "\" as an image.");
}

TEST(SliceGuideTest, LocalPackReadsItsGuideAndKeepsNoChrome) {
  PackFolder pack;
  // The guide and the frame are real files in the pack's folder, as a local manifest may name a
  // sliceGuide where online and built-in ones must give sliceInsets.
  guideImage({{2, 2}}).save(pack.file("guide.png"), "PNG");
  pack.image("frame.png");
  auto parsed = ThemePackManifest::parse(
      R"({"id":"a","name":"A","blockChrome":{"sliceGuide":"guide.png","frame":"frame.png"}})",
      pack.path());
  ASSERT_TRUE(parsed) << parsed.error().toStdString();

  // An empty marker list leaves the picture plain white. The guide's own error must then refuse
  // the whole manifest instead of falling back to some default margins.
  guideImage({}).save(pack.file("blank.png"), "PNG");
  auto refused = ThemePackManifest::parse(
      R"({"id":"a","name":"A","blockChrome":{"sliceGuide":"blank.png"}})", pack.path());
  ASSERT_FALSE(refused);
  EXPECT_TRUE(refused.error().contains("has no marker-coloured pixels"));
}

}  // namespace
}  // namespace nolvex
