/*
 * Checks the built-in theme packs against a recorded copy of their values, then a few of them by
 * hand, then the handling of damaged folders. The record is an array in list order, so pack i is
 * compared with entry i. Comparison runs both ways: the pack is turned into a record, and the
 * record is turned back into a pack. The last test writes small pack folders of its own and reads
 * them with readBuiltInThemePacks.
 */
#include <gtest/gtest.h>

#include "BuiltInPacksRecord.h"
#include "PackFolder.h"
#include "PackRecord.h"
#include "theme/BuiltInThemePacks.h"

namespace nolvex {
namespace {

using testing::PackFolder;

// Compares two records key by key, descending into objects, so a fault names its field.
void expectSameRecord(const Json& actual, const Json& expected, const std::string& path) {
  // Recursion ends here for plain values, for arrays, which are compared whole, and for an object
  // facing something else.
  if (!expected.is_object() || !actual.is_object()) {
    EXPECT_EQ(actual, expected) << path;
    return;
  }
  std::vector<std::string> actualKeys, expectedKeys;
  for (const auto& item : actual.items()) actualKeys.push_back(item.key());
  for (const auto& item : expected.items()) expectedKeys.push_back(item.key());
  // Comparing the key lists reports fields that exist on one side only; the loop below sees just
  // the expected keys.
  EXPECT_EQ(actualKeys, expectedKeys) << path;
  for (const auto& [key, value] : expected.items()) {
    // A key missing from actual was already reported above, and at would throw for it, ending the
    // test before the other fields were compared.
    if (actual.contains(key)) expectSameRecord(actual.at(key), value, path + "." + key);
  }
}

TEST(BuiltInThemePacksTest, EveryPackReadFromTheBundleHoldsEveryRecordedValue) {
  const Json record = parseJson(std::string_view(testing::kBuiltInPacksRecord));
  ASSERT_TRUE(record.is_array());
  const auto& packs = builtInThemePacks();
  // Stops the test when the counts differ, because record[i] below relies on both lists having the
  // same length.
  ASSERT_EQ(packs.size(), record.size());
  for (std::size_t i = 0; i < packs.size(); ++i) {
    SCOPED_TRACE(packs[i].id.toStdString());
    expectSameRecord(testing::packRecord(packs[i]), record[i], packs[i].id.toStdString());
    // The record helpers cover every field only if this holds too.
    EXPECT_EQ(packs[i], testing::packFromRecord(record[i]));
  }
}

TEST(BuiltInThemePacksTest, PacksKeepTheirDocumentedLook) {
  const auto pack = [](const char* id) { return themePackById(QString::fromLatin1(id)); };

  const ThemePack fallback = pack("default");
  EXPECT_EQ(fallback.name, QStringLiteral("Nolvex"));
  // The default pack defines neither colours nor a gradient; both must stay absent, which differs
  // from holding default values.
  EXPECT_FALSE(fallback.colors.has_value());
  EXPECT_FALSE(fallback.backdrop.gradientColors.has_value());
  EXPECT_EQ(fallback.tags, (QStringList{"Marble", "Minimal", "Focus"}));

  const ThemePack bunny = pack("bunny");
  ASSERT_TRUE(bunny.colors.has_value());
  EXPECT_EQ(bunny.colors->background, 0xFFF6F0E4u);
  // The top byte is alpha: 0x33 is 51 of 255, a grid line at 20% opacity.
  EXPECT_EQ(bunny.colors->grid, 0x33B9A27Eu);
  EXPECT_EQ(bunny.colors->glass, 0xF2FFFBF3u);
  EXPECT_FALSE(bunny.colors->isDark());
  EXPECT_EQ(bunny.backdrop.liveScene, LiveSceneKind::bunnyMeadow);
  EXPECT_EQ(bunny.blockGrainKind, BlockTextureKind::grain);
  EXPECT_EQ(bunny.blockGrainAlpha, 0.04);

  const ThemePack koi = pack("koi");
  EXPECT_EQ(koi.colors->taskColors[7], 0xFF67A8C9u);
  // Alpha 0x30 is about 19%, far clearer than the 95% of the bunny pack's glass.
  EXPECT_EQ(koi.colors->glass, 0x3008202Eu);
  EXPECT_EQ(koi.blockStyle, BlockVisualStyle::frostedGlass);
  EXPECT_EQ(koi.category, ThemeCategory::animeDreams);

  const ThemePack gotham = pack("gotham");
  // Stops the test if there is no image, since the next line reads through the optional.
  ASSERT_TRUE(gotham.backdrop.image.has_value());
  EXPECT_EQ(gotham.backdrop.image->asset, QStringLiteral("assets/themes/gotham/backdrop.webp"));
  EXPECT_EQ(gotham.backdrop.imageDarken, 0.28);
  EXPECT_EQ(gotham.buttonDepth, (ChromeDepth{0.26, 0.5}));

  const ThemePack candypop = pack("candypop");
  EXPECT_EQ(candypop.backdrop.gradientColors,
            (std::vector<QRgb>{0xFFF3E4FF, 0xFFFFD9EE, 0xFFDCFDF2}));
  EXPECT_TRUE(candypop.blockSoftPastel);
  EXPECT_EQ(candypop.blockTextures,
            (std::vector<BlockTextureKind>{BlockTextureKind::sprinkles, BlockTextureKind::heart,
                                           BlockTextureKind::sparkle}));

  const ThemePack matcha = pack("matcha");
  EXPECT_EQ(matcha.ambientSound, AmbientSound::rain);
  EXPECT_EQ(matcha.blockGrainAlpha, 0.03);
  EXPECT_EQ(matcha.colors->brightness, Brightness::dark);
  // Also pins the end of the list, so a pack added after this one fails here.
  EXPECT_EQ(builtInThemePacks().back().id, QStringLiteral("matcha"));
}

TEST(BuiltInThemePacksTest, UnreadablePacksAreLeftOutAndTheListIsNeverEmpty) {
  PackFolder folder;
  // Each name but the first fails in its own way: "broken" has an unknown category, "missing" has
  // no folder, and "renamed" holds an id that differs from its folder name. One bad pack must not
  // cost the others.
  folder.write("index.json", R"(["good", "broken", "missing", "renamed"])");
  folder.write("good/theme.json", R"({"id":"good","name":"Good","category":"darkNeon"})");
  folder.write("broken/theme.json", R"({"id":"broken","name":"Broken","category":"loud"})");
  folder.write("renamed/theme.json", R"({"id":"other","name":"Other"})");
  const auto packs = readBuiltInThemePacks(folder.path());
  ASSERT_EQ(packs.size(), 1u);
  EXPECT_EQ(packs.front().id, QStringLiteral("good"));
  EXPECT_EQ(packs.front().category, ThemeCategory::darkNeon);

  // The null array stands for no index file at all, the second is an object where a list belongs,
  // and the third is a valid but empty list.
  for (const QByteArray& index : {QByteArray(), QByteArray(R"({"packs":[]})"), QByteArray("[]")}) {
    PackFolder bare;
    if (!index.isNull()) bare.write("index.json", index);
    // All three must still give one usable pack, so callers can rely on a first entry.
    const auto fallback = readBuiltInThemePacks(bare.path());
    ASSERT_EQ(fallback.size(), 1u) << index.toStdString();
    EXPECT_EQ(fallback.front().id, QStringLiteral("default"));
    EXPECT_EQ(fallback.front().name, QStringLiteral("Nolvex"));
  }
}

}  // namespace
}  // namespace nolvex
