/*
 * Fixes the stored form of a canvas: strokes, texts, images, videos, audio, paper, frame,
 * artboards and background. Reading has two levels of strictness. Incomplete items and unknown
 * names are dropped or replaced by defaults, while a wrong type in most checked fields fails the
 * whole canvas. Several tests compare the encoded text itself, so key order and number format are
 * part of what they hold fixed.
 */
#include <gtest/gtest.h>

#include "core/JsonRead.h"
#include "models/canvas/CanvasContent.h"

namespace nolvex {
namespace {

CanvasContent decodedCanvas(const char* text) {
  auto content = CanvasContent::decode(QString::fromUtf8(text));
  EXPECT_TRUE(content.ok()) << content.error().toStdString();
  return content.valueOr({});
}

TEST(CanvasContent, OlderStrokeListReadsAsPenStrokes) {
  // A bare array of point lists is accepted and written back in the object form, with the default
  // colour, width and tool filled in. The keys "s", "t" and "i" are written even when their lists
  // are empty.
  const CanvasContent content = decodedCanvas("[[[1,2],[3,4]]]");
  ASSERT_EQ(content.strokes.size(), 1);
  EXPECT_EQ(content.strokes[0].points, QList<QPointF>({{1, 2}, {3, 4}}));
  EXPECT_EQ(content.strokes[0].tool, CanvasTool::pen);
  EXPECT_EQ(content.encode(),
            R"({"s":[{"pts":[[1.0,2.0],[3.0,4.0]],"c":4287323382,"w":2.4,"t":"pen"}],)"
            R"("t":[],"i":[]})");
}

TEST(CanvasContent, StrokesSkipUnreadablePointsAndFallBack) {
  // In the first stroke, one point is too short and one is not numeric, so just [5,6,7] survives,
  // with its third number ignored. The unknown tool becomes pen, and "fl" counts only as a real
  // boolean. A stroke without points and the bare 5 are dropped.
  const CanvasContent content =
      decodedCanvas(R"({"s":[{"pts":[[1],["a",2],[5,6,7]],"t":"marker","fl":"true"},{"pts":[]},)"
                    R"({"pts":[[0.1,0.2]],"t":"ellipse","fl":true,"c":1e300,"w":7}, 5]})");
  ASSERT_EQ(content.strokes.size(), 2);
  EXPECT_EQ(content.strokes[0].points, QList<QPointF>({{5, 6}}));
  EXPECT_EQ(content.strokes[0].tool, CanvasTool::pen);
  EXPECT_FALSE(content.strokes[0].filled);
  // The colour 1e300 does not fit, so the default is used rather than a converted value.
  EXPECT_EQ(content.strokes[1].color, CanvasStroke::kDefaultColor);
  EXPECT_EQ(dumpJsonUtf8(content.strokes[1].toJson()),
            R"({"pts":[[0.1,0.2]],"c":4287323382,"w":7.0,"t":"ellipse","fl":true})");
  EXPECT_EQ(content.strokes[1].copyWith({{9, 9}}).tool, CanvasTool::ellipse);
}

TEST(CanvasContent, EmptinessPaperAndBackground) {
  EXPECT_FALSE(CanvasContent{}.encode().has_value());
  // Paper and background colour are worth saving, so they produce text, but they do not count as
  // content.
  const CanvasContent ruled = CanvasContent{}.copyWith({.paper = CanvasPaper::ruled});
  EXPECT_EQ(ruled.encode(), R"({"s":[],"t":[],"i":[],"p":"ruled"})");
  EXPECT_FALSE(ruled.hasContent());
  const CanvasContent coloured = CanvasContent{}.copyWith({.backgroundColor = 0xFF000000});
  EXPECT_FALSE(coloured.isEmpty());
  EXPECT_FALSE(coloured.hasContent());
  EXPECT_EQ(coloured.encode(), R"({"s":[],"t":[],"i":[],"bg":4278190080})");
  // The clear flag beats the colour given in the same call.
  EXPECT_FALSE(coloured.copyWith({.backgroundColor = 1, .clearBackground = true}).backgroundColor);
  EXPECT_EQ(decodedCanvas(R"({"p":"lined","bg":-1})").paper, CanvasPaper::plain);
  EXPECT_FALSE(decodedCanvas(R"({"bg":1.5})").backgroundColor);
  for (const char* text : {"", "42", "\"x\"", "null"})
    EXPECT_TRUE(decodedCanvas(text).isEmpty()) << text;
}

TEST(CanvasContent, ItemsReadDefaultsAndDropIncompleteOnes) {
  // An item missing a required key is dropped: t2 has no y and i1 has no path. The audio position
  // 1500.9 is cut to 1500, not rounded.
  const CanvasContent content = decodedCanvas(
      R"({"t":[{"id":"t1","x":1,"y":2},{"id":"t2","x":1}],)"
      R"("i":[{"id":"i1","x":0,"y":0,"w":10,"h":10},{"id":"i2","x":0,"y":0,"w":10,"h":10,"p":"/a b.png"}],)"
      R"("au":[{"id":"a","x":0,"y":0,"w":1,"h":1,"p":"/s.m4a","pos":1500.9}],)"
      R"("v":[{"id":"v","x":0,"y":0,"w":1,"h":1,"p":"/v.mp4","mut":false,"ls":100,"le":900}]})");
  ASSERT_EQ(content.texts.size(), 1);
  EXPECT_EQ(content.texts[0].text, "");
  EXPECT_EQ(content.texts[0].color, 0xFF8B5CF6);
  EXPECT_EQ(content.texts[0].fontSize, 15);
  ASSERT_EQ(content.images.size(), 1);
  EXPECT_EQ(content.images[0].path, "/a b.png");
  EXPECT_EQ(content.audios[0].positionMs, 1500);
  EXPECT_EQ(dumpJsonUtf8(content.texts[0].toJson()),
            R"({"id":"t1","x":1.0,"y":2.0,"v":"","c":4287323382,"f":15.0})");

  // Moving a video must keep its loop bounds "ls" and "le". They are written only when set, and
  // "mut" only when true, while "pos" is written even at 0.
  CanvasVideoItem moved = content.videos[0];
  moved.position = {5, 5};
  moved.positionMs = 300;
  EXPECT_EQ(
      dumpJsonUtf8(moved.toJson()),
      R"({"id":"v","x":5.0,"y":5.0,"w":1.0,"h":1.0,"p":"/v.mp4","pos":300,"ls":100,"le":900})");
  const CanvasVideoItem plain{.id = "w", .size = {2, 3}, .path = "/w.mp4"};
  EXPECT_EQ(dumpJsonUtf8(plain.toJson()),
            R"({"id":"w","x":0.0,"y":0.0,"w":2.0,"h":3.0,"p":"/w.mp4","pos":0})");
  // An empty path still counts as present, so the item is kept, and a position too large for an
  // integer becomes 0.
  EXPECT_EQ(CanvasVideoItem::fromJson(
                Json::parse(R"({"id":"w","x":0,"y":0,"w":1,"h":1,"p":"","pos":1e300,"ls":-1e300})"))
                ->value()
                .positionMs,
            0);
}

TEST(CanvasContent, WrongTypesAndBadJsonFailTheWholeCanvas) {
  const auto malformed = CanvasContent::decode(QStringLiteral("{\"s\":"));
  ASSERT_FALSE(malformed.ok());
  EXPECT_TRUE(malformed.error().startsWith(kJsonFormatError));
  // One wrong type anywhere here fails the decode, even in an item that also lacks required keys,
  // such as the image with a numeric id. The older bare list is held to the same rule, and an
  // artboard error passes through as well.
  for (const char* text :
       {R"({"p":1})", R"({"s":[{"pts":[[1,2]],"c":"red"}]})", R"({"s":[{"pts":[[1,2]],"t":3}]})",
        R"([{"pts":[[1,2]],"w":"2"}])", R"({"t":[{"id":"a","x":"1","y":2}]})",
        R"({"t":[{"id":"a","x":1,"y":2,"f":"big"}]})", R"({"i":[{"id":1,"x":0,"y":0}]})",
        R"({"v":[{"id":"v","x":0,"y":0,"w":1,"h":1,"p":"/v","mut":1}]})",
        R"({"au":[{"id":"a","x":0,"y":0,"w":1,"h":1,"p":"/a","pos":"0"}]})",
        R"({"a":[{"id":"a","x":"10","y":0}]})"}) {
    const auto content = CanvasContent::decode(QString::fromUtf8(text));
    ASSERT_FALSE(content.ok()) << text;
    EXPECT_TRUE(content.error().startsWith(kJsonTypeError)) << content.error().toStdString();
  }
}

TEST(CanvasContent, FullContentRoundTripsInKeyOrder) {
  // The text must already be in the written form for the comparison to hold: keys in output order
  // and coordinates with a decimal part, such as 0.0 rather than 0.
  const char* text =
      R"({"s":[],"t":[],"i":[],"v":[{"id":"v","x":0.0,"y":0.0,"w":1.0,"h":1.0,"p":"/v","pos":0,"mut":true}],)"
      R"("au":[{"id":"a","x":0.0,"y":0.0,"w":1.0,"h":1.0,"p":"/a","pos":2}],"p":"ruled",)"
      R"("f":{"c":[0.0,0.0,10.0,10.0],"h":true},"a":[{"id":"b","x":1.5,"y":2.0,"l":true}],"bg":16})";
  EXPECT_EQ(decodedCanvas(text).encode(), QString::fromUtf8(text));
}

}  // namespace
}  // namespace nolvex
