/*
 * Covers the path from the atlas text to the frame the companion shows. Parsing yields regions and
 * named sequences or fails as a whole; a sequence turns elapsed time into a frame; and
 * CompanionLife keeps the clock, the current animation and the one to return to. Its time moves
 * only through tick, and play starts an animation at the time of the last tick, so the order of
 * those calls decides the results. The tests share one small atlas whose frame rates give round
 * durations.
 */
#include <gtest/gtest.h>

#include "core/Json.h"
#include "models/companion/CompanionAtlas.h"
#include "models/companion/CompanionLife.h"

namespace nolvex {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

// A small atlas: three regions, an idle loop, one-shot jump and walk, a looping sway, and a
// sequence whose frames draw nothing.
Json smallAtlasJson() {
  // The idle and blank sequences leave out "loop" to reach its default, and "app" is a member the
  // parser has to pass over.
  return Json::parse(R"({
    "meta": {"frameSize": 32, "app": "ignored"},
    "regions": {
      "a": {"x": 0, "y": 0, "w": 10, "h": 12, "offX": 3, "offY": 4},
      "b": {"x": 10, "y": 0, "w": 10, "h": 12, "offX": 3, "offY": 4},
      "c": {"x": 20, "y": 0, "w": 10, "h": 12, "offX": 3, "offY": 4}
    },
    "sequences": {
      "idle": {"fps": 4, "frames": [{"body": "a", "ground": 0}, {"body": "b", "ground": 0}]},
      "jump": {"fps": 8, "loop": false, "frames": [
        {"body": "a", "ground": 0}, {"body": "b", "ground": 2}, {"body": "c", "ground": 0}]},
      "walk": {"fps": 8, "loop": false, "frames": [{"body": "a", "ground": 0},
                                                   {"body": "b", "ground": 0}]},
      "sway": {"fps": 8, "loop": true, "frames": [
        {"body": "a", "ground": 0}, {"body": "b", "ground": 0}, {"body": "c", "ground": 0}]},
      "still": {"fps": 2, "loop": false, "frames": [{"body": "c", "ground": 0}]},
      "blank": {"fps": 2, "frames": [{"body": null, "ground": 0}, {"body": "zzz", "ground": 0}]}
    }
  })");
}

std::shared_ptr<const CompanionAtlas> smallAtlas() {
  auto parsed = CompanionAtlas::parse(QByteArray::fromStdString(smallAtlasJson().dump()));
  // This function returns a value, and the ASSERT macros of GoogleTest work only in functions
  // returning void, so the check is an EXPECT.
  EXPECT_TRUE(parsed.ok()) << parsed.error().toStdString();
  return std::make_shared<const CompanionAtlas>(std::move(parsed).value());
}

TEST(CompanionAtlasParse, ReadsRegionsSequencesAndTheDefaultLoop) {
  const auto atlas = smallAtlas();
  EXPECT_EQ(atlas->frameSize, 32);
  EXPECT_EQ(atlas->regions.at("b"), (AtlasRegion{10, 0, 10, 12, 3, 4}));
  EXPECT_TRUE(atlas->idle().loop);
  EXPECT_FALSE(atlas->sequence("jump")->loop);
  EXPECT_EQ(atlas->sequence("jump")->frames.size(), 3u);
  EXPECT_EQ(atlas->sequence("nope"), nullptr);
  const CompanionSequence& blank = *atlas->sequence("blank");
  EXPECT_EQ(atlas->regionOf(blank.frames[0]), nullptr);
  // A body naming no known region is accepted by the parser and draws nothing, just like a null
  // body.
  EXPECT_EQ(atlas->regionOf(blank.frames[1]), nullptr);
  // Comparing addresses shows that the result points into the atlas's own map, so it must not
  // outlive the atlas.
  EXPECT_EQ(atlas->regionOf(atlas->idle().frames[0]), &atlas->regions.at("a"));
}

struct BrokenAtlasCase {
  const char* name;
  std::function<void(Json&)> spoil;
};

TEST(CompanionAtlasParse, FailsTheWholeTextOnAnyBadMember) {
  // Each change damages one member of an otherwise valid atlas. Numbers are not converted: 10.0 is
  // refused although it is whole, as is text holding a digit, and 2^40 does not fit a 32-bit
  // integer. A bad sequence is not skipped; it fails the whole atlas.
  const BrokenAtlasCase cases[] = {
      {"region without offY", [](Json& j) { j["regions"]["a"].erase("offY"); }},
      {"x as 1.5", [](Json& j) { j["regions"]["b"]["x"] = 1.5; }},
      {"x as text", [](Json& j) { j["regions"]["b"]["x"] = "1"; }},
      {"whole double", [](Json& j) { j["regions"]["c"]["w"] = 10.0; }},
      {"huge integer", [](Json& j) { j["regions"]["c"]["h"] = 1ULL << 40; }},
      {"no frame size", [](Json& j) { j["meta"].erase("frameSize"); }},
      {"zero frame size", [](Json& j) { j["meta"]["frameSize"] = 0; }},
      {"no meta", [](Json& j) { j.erase("meta"); }},
      {"regions as list", [](Json& j) { j["regions"] = Json::array(); }},
      {"no idle", [](Json& j) { j["sequences"].erase("idle"); }},
      {"fps as text", [](Json& j) { j["sequences"]["jump"]["fps"] = "8"; }},
      {"fps zero", [](Json& j) { j["sequences"]["jump"]["fps"] = 0; }},
      {"loop as number", [](Json& j) { j["sequences"]["jump"]["loop"] = 1; }},
      {"no frames", [](Json& j) { j["sequences"]["jump"]["frames"] = Json::array(); }},
      {"frame without ground",
       [](Json& j) { j["sequences"]["idle"]["frames"][0].erase("ground"); }},
      {"body as number", [](Json& j) { j["sequences"]["idle"]["frames"][0]["body"] = 3; }},
      {"not an object", [](Json& j) { j = Json::array(); }},
  };
  for (const BrokenAtlasCase& c : cases) {
    // Built afresh for each case, so that one change does not carry over into the next.
    Json json = smallAtlasJson();
    c.spoil(json);
    const auto parsed = CompanionAtlas::parse(QByteArray::fromStdString(json.dump()));
    EXPECT_FALSE(parsed.ok()) << c.name;
    EXPECT_FALSE(parsed.error().isEmpty()) << c.name;
  }
  EXPECT_FALSE(CompanionAtlas::parse("{not json").ok());
}

TEST(CompanionSequenceTiming, ShowsEachFrameForItsShareOfASecond) {
  const auto atlas = smallAtlas();
  const CompanionSequence& jump = *atlas->sequence("jump");
  struct Moment {
    microseconds at;
    const char* body;
    bool complete;
  };
  // At 8 frames a second each frame lasts 125,000 µs, and a frame begins exactly on its boundary:
  // 124,999 still shows the first, 125,000 the second. Times before the start show the first
  // frame, and a finished one-shot stays on its last.
  const Moment moments[] = {
      {microseconds(-5), "a", false},      {microseconds(0), "a", false},
      {microseconds(124'999), "a", false}, {microseconds(125'000), "b", false},
      {microseconds(249'999), "b", false}, {microseconds(250'000), "c", false},
      {microseconds(374'999), "c", false}, {microseconds(375'000), "c", true},
      {milliseconds(5000), "c", true},
  };
  EXPECT_EQ(jump.duration(), microseconds(375'000));
  for (const Moment& m : moments) {
    EXPECT_EQ(jump.frameAt(m.at).body, QString(m.body)) << m.at.count();
    EXPECT_EQ(jump.isComplete(m.at), m.complete) << m.at.count();
  }
  const CompanionSequence& sway = *atlas->sequence("sway");
  // A loop wraps by frame count: 375,000 µs is frame 3, which is 0 again among three, and 500,000
  // is frame 4, so 1. It never completes, however long it runs.
  EXPECT_EQ(sway.frameAt(microseconds(375'000)).body, QString("a"));
  EXPECT_EQ(sway.frameAt(microseconds(500'000)).body, QString("b"));
  EXPECT_FALSE(sway.isComplete(milliseconds(100'000)));
  const CompanionSequence& still = *atlas->sequence("still");
  for (const microseconds at :
       {microseconds(-1), microseconds(0), microseconds(400'000), microseconds(9'000'000)}) {
    EXPECT_EQ(still.frameAt(at).body, QString("c"));
  }
  CompanionSequence thirds{3, true, {{"a"}, {"b"}}};
  // Two frames at 3 a second last 666,666.67 µs; the duration is rounded up and not cut off.
  EXPECT_EQ(thirds.duration(), microseconds(666'667));
}

TEST(CompanionLifeFlow, PlaysAOneShotThenFallsBackTwice) {
  CompanionLife life("idle", smallAtlas());
  life.tick(milliseconds(100));
  // The jump starts at the last tick, 100 ms, and runs for 3 / 8 s = 375 ms, so it is on its last
  // frame at 474 and over at 475.
  life.play("jump", "walk");
  EXPECT_EQ(life.animation(), "jump");
  EXPECT_EQ(life.start(), milliseconds(100));
  life.tick(milliseconds(474));
  EXPECT_EQ(life.animation(), "jump");
  EXPECT_EQ(life.frame().body, QString("c"));
  life.tick(milliseconds(475));
  EXPECT_EQ(life.animation(), "walk");
  // The named follow-up has been used, so the walk, itself a one-shot, returns to idle. Its two
  // frames take 250 ms, from 475 to 725.
  EXPECT_EQ(life.returnTo(), "idle");
  EXPECT_EQ(life.frame().body, QString("a"));
  life.tick(milliseconds(725));
  EXPECT_EQ(life.animation(), "idle");
  EXPECT_EQ(life.start(), milliseconds(725));
}

TEST(CompanionLifeFlow, IgnoresTheSameOrAnUnknownAnimation) {
  CompanionLife life("sway", smallAtlas());
  life.tick(milliseconds(10));
  life.play("jump", "sway");
  life.tick(milliseconds(50));
  // Playing the animation already shown neither restarts it nor replaces its return target, so
  // repeated calls are harmless to its timing.
  life.play("jump");
  EXPECT_EQ(life.start(), milliseconds(10));
  EXPECT_EQ(life.returnTo(), "sway");
  life.play("moonwalk");
  EXPECT_EQ(life.animation(), "jump");
  // With no animation to keep yet, an unknown name at construction falls back to idle.
  EXPECT_EQ(CompanionLife("moonwalk", smallAtlas()).animation(), "idle");
  CompanionLife blank("blank", smallAtlas());
  EXPECT_FALSE(blank.atlas().regionOf(blank.frame()));
}

TEST(CompanionLifeFlow, SquashesAtTheStartAndSettlesIn160Milliseconds) {
  CompanionLife life("idle", smallAtlas());
  struct SquashAt {
    microseconds at;
    double x;
    double y;
  };
  // The stretch is 0.08 times the cube of the time left, as a share of 160 ms: at 16 ms 0.9³ ×
  // 0.08 = 0.05832, and halfway 0.5³ × 0.08 = 0.01. Height loses what width gains, and past the
  // end both stay at 1.
  const SquashAt expected[] = {
      {microseconds(0), 1.08, 0.92},      {microseconds(16'000), 1.05832, 0.94168},
      {microseconds(80'000), 1.01, 0.99}, {microseconds(160'000), 1.0, 1.0},
      {microseconds(900'000), 1.0, 1.0},
  };
  for (const SquashAt& s : expected) {
    life.tick(s.at);
    const auto [x, y] = life.squash();
    EXPECT_NEAR(x, s.x, 1e-9) << s.at.count();
    EXPECT_NEAR(y, s.y, 1e-9) << s.at.count();
  }
  life.play("sway");
  // No tick is needed in between: the new animation starts at the current time, so its squash is
  // at full strength at once.
  EXPECT_EQ(life.squash(), std::make_pair(1.08, 0.92));
}

}  // namespace
}  // namespace nolvex
