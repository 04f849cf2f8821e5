/*
 * Checks that three readers of stored JSON, for quotes, ambient scenes and the focus sound,
 * survive numbers beyond the range of a double.
 */
#include <gtest/gtest.h>

#include "data/tables/AppStats.h"
#include "models/shell/Quote.h"
#include "state/focus/FocusSound.h"
#include "theme/AmbientScene.h"

namespace nolvex {
namespace {

// A number too large for a double spoils only the entry that holds it.
TEST(StoredJsonLists, AnOverflowingNumberDropsOnlyItsEntry) {
  const QList<Quote> quotes = decodeQuotes(QStringLiteral(
      R"([{"id":"a","text":"Keep going","author":"Me"},{"id":1e400,"text":"lost"}])"));
  ASSERT_EQ(quotes.size(), 1);
  EXPECT_EQ(quotes.front().id, "a");

  const QList<AmbientScene> scenes = decodeAmbientScenes(
      QStringLiteral(R"([{"path":"/a.mp4","kind":"video","size":1e999},{"path":-1e400}])"));
  // The first scene survives an overflowing size; the second is dropped because the number stands
  // where its path should be.
  ASSERT_EQ(scenes.size(), 1);
  EXPECT_EQ(scenes.front().kind, AmbientScene::Kind::video);

  AppStat row;
  row.ambientTuningJson =
      QStringLiteral(R"({"useThemeSound":true,"soundOverride":"ocean","gain":1e400})");
  // The overflowing gain does not stop the sound override beside it from being read.
  EXPECT_EQ(focusSessionSound(row), AmbientSound::ocean);
}

}  // namespace
}  // namespace nolvex
