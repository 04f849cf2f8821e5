/*
 * Checks how a remark's text gets a face added and how the controller publishes the result. Faces
 * are drawn through a seeded generator, so every run sees the same sequence and the share of
 * dressed texts can be tested against a tolerance. The controller passes text, animation and
 * feeling to the faces and publishes a numbered speech, which subscribers read from its state.
 */
#include <gtest/gtest.h>

#include "models/companion/CompanionFaces.h"
#include "state/companion/CompanionController.h"
#include "support/AppFixture.h"

namespace nolvex {
namespace {

constexpr int kFaceDraws = 2000;

// Dresses the text many times with a seeded generator and returns every result.
QStringList dressedMany(const QString& text, const std::optional<QString>& animation,
                        const std::optional<QString>& feeling) {
  // One object serves all the draws so that the generator moves on between them; a new one per
  // draw would repeat the first result.
  CompanionFaces faces(CompanionRng(7));
  QStringList results;
  for (int i = 0; i < kFaceDraws; ++i) results.append(faces.dress(text, animation, feeling));
  return results;
}

TEST(CompanionFaces, HoldTheTwelveAnimationAndNineFeelingTables) {
  EXPECT_EQ(CompanionFaces::animationNames().size(), 12);
  EXPECT_EQ(CompanionFaces::feelingNames().size(), 9);
  EXPECT_EQ(CompanionFaces::animationFaces("happy"),
            QStringList({"(◕‿◕)", "(＾▽＾)", "ʘ‿ʘ", "(*^‿^*)", "(´ ▽ `)"}));
  EXPECT_EQ(CompanionFaces::feelingFaces("shrug"),
            QStringList({"¯\\_(ツ)_/¯", "┐(´～`)┌", "╮(╯_╰)╭"}));
  EXPECT_EQ(CompanionFaces::feelingFaces("angry"),
            QStringList({"(`_´)ゞ", "(╬ Ò﹏Ó)", "ヽ(`Д´)ﾉ"}));
  CompanionFaces faces(CompanionRng(1));
  EXPECT_FALSE(faces.forAnimation("moonwalk"));
  EXPECT_FALSE(faces.named("content"));
  ASSERT_TRUE(faces.named("dead"));
  EXPECT_TRUE(CompanionFaces::feelingFaces("dead").contains(*faces.named("dead")));
}

struct UndressedCase {
  const char* text;
  std::optional<QString> animation;
  std::optional<QString> feeling;
};

TEST(CompanionFaces, LeaveTextsAloneThatEndInAFaceOrNameNoKnownFace) {
  // The first three texts already end in a closing bracket or a face-like sign. The fourth names
  // nothing to choose from. In the fifth the unknown feeling blocks dressing although the
  // animation is known, and in the last the animation itself is unknown.
  const UndressedCase cases[] = {
      {"(dramatic cape flourish)", QString("happy"), QString("sad")},
      {"already smiling ¯", QString("happy"), std::nullopt},
      {"a star ☆", std::nullopt, QString("love")},
      {"just words", std::nullopt, std::nullopt},
      {"update ready", QString("happy"), QString("content")},
      {"walking on", QString("moonwalk"), std::nullopt},
  };
  for (const UndressedCase& c : cases) {
    for (const QString& result : dressedMany(c.text, c.animation, c.feeling)) {
      ASSERT_EQ(result, c.text) << c.text;
    }
  }
}

TEST(CompanionFaces, DressAboutNearlyHalfTheTimeAndLetTheFeelingWin) {
  int dressed = 0;
  // Both names are known here, yet each added face must come from the feeling's table.
  for (const QString& result : dressedMany("oh no", QString("happy"), QString("sad"))) {
    if (result == "oh no") continue;
    ++dressed;
    ASSERT_TRUE(result.startsWith("oh no "));
    // "oh no " is six characters long, so mid(6) leaves just the face.
    ASSERT_TRUE(CompanionFaces::feelingFaces("sad").contains(result.mid(6)))
        << result.toStdString();
  }
  // Over 2000 draws the standard error of a share is at most sqrt(0.25 / 2000), about 0.011, so
  // 0.04 allows more than three of them.
  EXPECT_NEAR(dressed / double(kFaceDraws), CompanionFaces::kDressChance, 0.04);
}

TEST(CompanionFaces, DressAnEmptyTextAsASpaceAndAFace) {
  bool sawFace = false;
  for (const QString& result : dressedMany(QString(), QString("cheer"), std::nullopt)) {
    if (result.isEmpty()) continue;
    sawFace = true;
    ASSERT_TRUE(result.startsWith(' '));
    ASSERT_TRUE(CompanionFaces::animationFaces("cheer").contains(result.mid(1)))
        << result.toStdString();
  }
  // Undressed results are skipped above, so without this check the test would pass even if no face
  // ever appeared.
  EXPECT_TRUE(sawFace);
}

class CompanionRemarks : public testing::AppFixture {};

TEST_F(CompanionRemarks, PublishANewNumberedSpeechForEveryRemark) {
  CompanionController& controller = container().read(companionControllerProvider);
  EXPECT_EQ(controller.state().serial, 0);
  QList<CompanionSpeech> heard;
  auto subscription = container().subscribe(
      companionControllerProvider, [&](CompanionController& c) { heard.append(c.state()); });
  // The same text twice: the serial alone tells the two speeches apart, so a subscriber comparing
  // them still sees a new one.
  controller.remark("slot taken");
  controller.remark("slot taken");
  ASSERT_EQ(heard.size(), 2);
  EXPECT_EQ(heard[0].serial, 1);
  EXPECT_EQ(heard[1].serial, 2);
  EXPECT_NE(heard[0], heard[1]);
  EXPECT_EQ(heard[1].text, "slot taken");
  EXPECT_FALSE(heard[1].animation);
  EXPECT_EQ(controller.remarks(), 2);
}

TEST_F(CompanionRemarks, CarryTheAnimationAndFeelingOfTheDressedReply) {
  // Built directly instead of through the container, to give the faces a fixed seed.
  CompanionController controller{CompanionFaces(CompanionRng(3))};
  for (int i = 0; i < 200; ++i) {
    controller.remark("new tasks arrived", QString("happy"), std::nullopt);
    const CompanionSpeech& speech = controller.state();
    // The animation is carried even when the draw left the text without a face.
    EXPECT_EQ(speech.animation, QString("happy"));
    EXPECT_FALSE(speech.feeling);
    if (speech.text != "new tasks arrived") {
      // The text has 17 characters and the space makes 18, so the rest is the face.
      ASSERT_TRUE(CompanionFaces::animationFaces("happy").contains(speech.text.mid(18)));
    }
  }
  EXPECT_EQ(controller.remarks(), 200);
}

}  // namespace
}  // namespace nolvex
