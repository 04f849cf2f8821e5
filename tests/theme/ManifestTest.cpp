#include <gtest/gtest.h>

#include <QImage>

#include "PackFolder.h"
#include "theme/ThemePackManifest.h"

namespace nolvex {
namespace {

using testing::PackFolder;

QString errorOf(const QString& json, const QString& base = QStringLiteral("https://x.test/p/")) {
  auto result = ThemePackManifest::parse(json, base);
  return result ? QStringLiteral("(parsed)") : result.error();
}

TEST(ThemePackManifestTest, OnlyIdAndNameGiveTheDocumentedDefaults) {
  auto pack = ThemePackManifest::parse(R"({"id":"calm","name":"Calm"})", "/nowhere");
  ASSERT_TRUE(pack) << pack.error().toStdString();
  EXPECT_EQ(pack->tagline, QString());
  EXPECT_EQ(pack->blockTextureAlpha, 0.055);
  EXPECT_EQ(pack->buttonDepth, ChromeDepth{});
  EXPECT_EQ(pack->popup.imageDarken, 0.35);
  EXPECT_EQ(pack->buttonBackground.imageDarken, 0.35);
  EXPECT_EQ(pack->backdrop.imageDarken, 0.25);
  EXPECT_FALSE(pack->backdrop.hasImage());
  EXPECT_EQ(pack->category, ThemeCategory::classic);
  EXPECT_EQ(pack->ambientSound, AmbientSound::meditation);
  EXPECT_TRUE(pack->tags.isEmpty());
  EXPECT_FALSE(pack->colors.has_value());
}

TEST(ThemePackManifestTest, ButtonDepthObjectDefaultsDifferFromNoObject) {
  auto pack = ThemePackManifest::parse(R"({"id":"a","name":"A","buttonDepth":{}})", "/x");
  ASSERT_TRUE(pack);
  EXPECT_EQ(pack->buttonDepth.highlightOpacity, 0.18);
  EXPECT_EQ(pack->buttonDepth.shadowOpacity, 0.35);
}

TEST(ThemePackManifestTest, ColoursAcceptBothLengthsAndEitherCase) {
  const auto colorOf = [](const char* text) {
    auto pack = ThemePackManifest::parse(
        QStringLiteral(R"({"id":"a","name":"A","iconTint":"%1"})").arg(text), "/x");
    return pack ? pack->iconTint.value_or(0) : 0u;
  };
  EXPECT_EQ(colorOf("#1a2b3c"), 0xFF1A2B3Cu);
  EXPECT_EQ(colorOf("FF1A2B3C"), 0xFF1A2B3Cu);
  EXPECT_EQ(colorOf("  #80FFFFFF "), 0x80FFFFFFu);
}

TEST(ThemePackManifestTest, FaultsAreReportedWithTheirExactSentences) {
  const QString head = QStringLiteral(R"("id":"a","name":"A",)");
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
    EXPECT_EQ(errorOf(json), message) << json.toStdString();
  }
  EXPECT_TRUE(errorOf("{nope").startsWith("theme.json is not valid JSON: "));
}

TEST(ThemePackManifestTest, RemoteReferencesBecomeAddressesUnderTheBase) {
  auto pack = ThemePackManifest::parse(
      R"({"id":"a","name":"A","backdrop":{"image":"img\\x.png","gradientColors":["#000000","#FFFFFF"]},
          "blockChrome":{"sliceInsets":[1,2,3,4],"frame":"f.png"},"heroEdges":{"bottom":"e.png"}})",
      QStringLiteral("https://x.test/packs/a"));
  ASSERT_TRUE(pack) << pack.error().toStdString();
  EXPECT_EQ(pack->backdrop.image->url, QStringLiteral("https://x.test/packs/a/img/x.png"));
  EXPECT_EQ(pack->backdrop.gradientColors, (std::vector<QRgb>{0xFF000000, 0xFFFFFFFF}));
  EXPECT_EQ(pack->heroEdgeBottom.image->url, QStringLiteral("https://x.test/packs/a/e.png"));
  EXPECT_FALSE(pack->heroEdgeTop.hasImage());
  EXPECT_TRUE(ThemePackManifest::isRemote("http://x"));
  EXPECT_FALSE(ThemePackManifest::isRemote("/home/x"));
}

TEST(ThemePackManifestTest, LocalReferencesMustNameFilesInsideThePackFolder) {
  PackFolder outside;
  outside.image("outside.png");
  PackFolder pack;
  pack.image("top.png");
  pack.image("sub/deep.png");
  const auto parse = [&](const QString& ref) {
    return ThemePackManifest::parse(
        QStringLiteral(R"({"id":"a","name":"A","topBarBackground":"%1"})").arg(ref), pack.path());
  };
  auto ok = parse("top.png");
  ASSERT_TRUE(ok) << ok.error().toStdString();
  EXPECT_EQ(ok->topBarBackground.image->file, pack.file("top.png"));
  EXPECT_TRUE(parse("sub/deep.png"));
  for (const QString& ref : {QStringLiteral("missing.png"), QStringLiteral("../x.png"),
                             outside.file("outside.png"), QStringLiteral("sub")}) {
    auto refused = parse(ref);
    ASSERT_FALSE(refused) << ref.toStdString();
    EXPECT_EQ(refused.error(),
              "topBarBackground points at \"" + ref + "\", which isn't in the pack folder.");
  }
  ASSERT_TRUE(QFile::link(outside.file("outside.png"), pack.file("link.png")));
  EXPECT_FALSE(parse("link.png"));
}

QImage guideImage(std::initializer_list<QPoint> markers, QRgb marker = 0xFF00FF00) {
  QImage image(10, 10, QImage::Format_ARGB32);
  image.fill(0xFFFFFFFF);
  for (QPoint p : markers) image.setPixel(p, marker);
  return image;
}

TEST(SliceGuideTest, InsetsAreTheDistancesToTheMarkersBoundingBox) {
  PackFolder folder;
  const QString path = folder.file("guide.png");
  guideImage({{3, 2}}).save(path, "PNG");
  auto one = ThemePackManifest::sliceInsetsFromGuide(path);
  ASSERT_TRUE(one);
  EXPECT_EQ(*one, QMarginsF(3, 2, 6, 7));

  guideImage({{1, 1}, {8, 5}}).save(path, "PNG");
  EXPECT_EQ(*ThemePackManifest::sliceInsetsFromGuide(path), QMarginsF(1, 1, 1, 4));

  for (QRgb notMarker : {QRgb(0x0000FF00), QRgb(0xFF00FE00)}) {
    guideImage({{4, 4}}, notMarker).save(path, "PNG");
    auto none = ThemePackManifest::sliceInsetsFromGuide(path);
    ASSERT_FALSE(none);
    EXPECT_EQ(none.error(), "\"" + path +
                                "\" has no marker-coloured pixels (looking for rgb(0,255,0)) — "
                                "nothing is marked as stretchy.");
  }

  folder.write("junk.png", "not a picture");
  EXPECT_EQ(ThemePackManifest::sliceInsetsFromGuide(folder.file("junk.png")).error(),
            "Could not read \"" + folder.file("junk.png") + "\" as an image.");
}

TEST(SliceGuideTest, LocalPackReadsItsGuideAndKeepsNoChrome) {
  PackFolder pack;
  guideImage({{2, 2}}).save(pack.file("guide.png"), "PNG");
  pack.image("frame.png");
  auto parsed = ThemePackManifest::parse(
      R"({"id":"a","name":"A","blockChrome":{"sliceGuide":"guide.png","frame":"frame.png"}})",
      pack.path());
  ASSERT_TRUE(parsed) << parsed.error().toStdString();

  guideImage({}).save(pack.file("blank.png"), "PNG");
  auto refused = ThemePackManifest::parse(
      R"({"id":"a","name":"A","blockChrome":{"sliceGuide":"blank.png"}})", pack.path());
  ASSERT_FALSE(refused);
  EXPECT_TRUE(refused.error().contains("has no marker-coloured pixels"));
}

}  // namespace
}  // namespace nolvex
