// The user's own backdrop scenes: the stored list read leniently, written back, and the still
// picture each one offers.

#include <gtest/gtest.h>

#include "theme/AmbientScene.h"

namespace nolvex {
namespace {

using Kind = AmbientScene::Kind;

// Exercises the pure functions between stored JSON text and lists of AmbientScene, and the still
// picture a background offers. Decoding judges each array element by itself, so a bad one costs
// only itself. Encoding writes the fixed key order path, kind, thumbPath, and its output must
// decode to an equal list. The web key check is tried alongside stillPath, because such a key
// rules out a still.
TEST(AmbientScenes, UnusableEntriesAreSkippedAndTheRestKeptInOrder) {
  const QList<AmbientScene> read = decodeAmbientScenes(
      QStringLiteral(R"([{"path":"a.jpg"},{"path":""},{"kind":"video"},5,)"
                     R"({"path":"b.mp4","kind":"VIDEO"},{"path":"v.mp4","kind":"video","thumbPath":7}])"));
  // The empty path, the missing path and the number 5 drop out. "VIDEO" does not match in that
  // case and falls back to image, while the numeric thumbPath reads as none and leaves its video
  // in place.
  EXPECT_EQ(read, (QList<AmbientScene>{{QStringLiteral("a.jpg"), Kind::image, std::nullopt},
                                       {QStringLiteral("b.mp4"), Kind::image, std::nullopt},
                                       {QStringLiteral("v.mp4"), Kind::video, std::nullopt}}));
  for (const char* text : {"", "{", "{}", "\"a.jpg\"", "null"}) {
    EXPECT_TRUE(decodeAmbientScenes(QString::fromUtf8(text)).isEmpty()) << text;
  }
  EXPECT_TRUE(decodeAmbientScenes(std::nullopt).isEmpty());
}

TEST(AmbientScenes, WrittenWithAThumbnailOnlyWhenSet) {
  EXPECT_EQ(encodeAmbientScenes({}), QStringLiteral("[]"));
  EXPECT_EQ(encodeAmbientScenes({{QStringLiteral("a.jpg"), Kind::image, std::nullopt}}),
            QStringLiteral(R"([{"path":"a.jpg","kind":"image"}])"));
  const QList<AmbientScene> both{{QStringLiteral("a.jpg"), Kind::image, std::nullopt},
                                 {QStringLiteral("v.mp4"), Kind::video, QStringLiteral("v.png")}};
  const QString text = encodeAmbientScenes(both);
  EXPECT_EQ(text, QStringLiteral(R"([{"path":"a.jpg","kind":"image"},)"
                                 R"({"path":"v.mp4","kind":"video","thumbPath":"v.png"}])"));
  EXPECT_EQ(decodeAmbientScenes(text), both);
}

TEST(AmbientScenes, StillPathByKindAndWebKey) {
  // An image gives its own path even when a thumbnail is set, a video gives only its thumbnail,
  // and a web key gives nothing whatever its kind.
  const struct {
    const char* path;
    Kind kind;
    std::optional<QString> thumb;
    std::optional<QString> still;
  } cases[] = {
      {"a.jpg", Kind::image, std::nullopt, QStringLiteral("a.jpg")},
      {"a.jpg", Kind::image, QStringLiteral("t.png"), QStringLiteral("a.jpg")},
      {"v.mp4", Kind::video, QStringLiteral("t.png"), QStringLiteral("t.png")},
      {"v.mp4", Kind::video, std::nullopt, std::nullopt},
      {"web:x", Kind::image, std::nullopt, std::nullopt},
      {"web:x", Kind::video, QStringLiteral("t.png"), std::nullopt},
  };
  for (const auto& c : cases) {
    const AmbientBackground background{QString::fromUtf8(c.path), c.kind, c.thumb, true};
    EXPECT_EQ(background.stillPath(), c.still) << c.path;
  }
  // The prefix alone is enough, but it must open the string in lower case.
  EXPECT_TRUE(isWebSceneKey(QStringLiteral("web:")));
  EXPECT_TRUE(isWebSceneKey(QStringLiteral("web:aurora")));
  EXPECT_FALSE(isWebSceneKey(QStringLiteral("Web:aurora")));
  EXPECT_FALSE(isWebSceneKey(QStringLiteral("/home/web:x.png")));
}

}  // namespace
}  // namespace nolvex
