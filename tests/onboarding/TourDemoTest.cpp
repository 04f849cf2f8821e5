// The tour demos: the shared drawing operations, the ten scenes at their telling moments, and the
// view's capped loop and still frame.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <chrono>

#include "core/motion/MotionCells.h"
#include "support/AppFixture.h"
#include "theme/BundledFonts.h"
#include "theme/TarpinColors.h"
#include "widgets/onboarding/DemoPainter.h"
#include "widgets/onboarding/TourDemoStyle.h"
#include "widgets/onboarding/TourDemoView.h"

namespace nolvex {
namespace {

using testing::AppFixture;

// One palette serves both the painter and the expected pixels, so the comparisons do not depend on
// particular colour values.
const DemoColours& testDemoColours() {
  static const DemoColours colours = DemoColours::from(TarpinColors::darkDefault());
  return colours;
}

// One frame of a demo at 360 × 150, with what it drew.
struct RenderedDemo {
  QImage image;
  DemoTrace trace;
};

// The image is not filled beforehand, so a demo has to paint its own background over the whole
// size. The trace records texts, blocks and marks, which lets tests check a scene without reading
// glyphs from pixels. Fonts are registered first because the scenes draw text.
RenderedDemo renderDemo(TourDemo demo, double t, QSize size = {360, 150}) {
  registerBundledFonts();
  RenderedDemo out{QImage(size, QImage::Format_ARGB32_Premultiplied), {}};
  QPainter painter(&out.image);
  DemoPainter(demo, t, testDemoColours(), &out.trace).paint(painter, QSizeF(size));
  return out;
}

TEST(TourDemoOperations, PhaseIsFlatOutsideItsSpanAndRisesStrictlyWithin) {
  const auto phase = [](double t) {
    return DemoPainter(TourDemo::create, t, testDemoColours()).p(0.14, 0.5);
  };
  // Both ends belong to the flat parts: exactly 0 at 0.14 and exactly 1 at 0.5.
  for (double t : {0.0, 0.07, 0.14}) EXPECT_DOUBLE_EQ(phase(t), 0) << t;
  for (double t : {0.5, 0.75, 0.999}) EXPECT_DOUBLE_EQ(phase(t), 1) << t;
  double last = 0;
  // Each step of 0.01 has to raise the value, so a flat stretch inside the span fails as well as a
  // fall.
  for (double t = 0.15; t < 0.5; t += 0.01) {
    EXPECT_GT(phase(t), last) << t;
    last = phase(t);
  }
}

TEST(TourDemoOperations, LifeFadesInAndOutAtTheLoopsEnds) {
  struct Case {
    double t;
    double life;
  };
  // 0.03 is halfway up the fade that is complete at 0.06, and 0.97 is halfway down to nothing at
  // 1.
  for (const Case& c : {Case{0, 0}, Case{0.03, 0.5}, Case{0.06, 1}, Case{0.72, 1},
                        Case{0.97, 0.5}, Case{1, 0}}) {
    EXPECT_NEAR(DemoPainter(TourDemo::hello, c.t, testDemoColours()).life(), c.life, 1e-9) << c.t;
  }
}

TEST(TourDemoOperations, OnlyTheBackgroundShowsAtTheLoopsEnds) {
  // 0.9999 lies just before the loop wraps, where whatever is left of the scene must be too faint
  // to change a pixel. Otherwise the jump back to 0 would flicker.
  for (double t : {0.0, 0.9999}) {
    const QImage image = renderDemo(TourDemo::done, t).image;
    const QRgb background = testDemoColours().background;
    for (int y = 0; y < image.height(); y += 7) {
      for (int x = 0; x < image.width(); x += 7) {
        ASSERT_EQ(image.pixel(x, y), background) << t << " at " << x << "," << y;
      }
    }
  }
}

TEST(TourDemoOperations, BlocksTooNarrowDrawNothingOrNoLabel) {
  struct Case {
    double width;
    bool drawn;
    bool labelled;
  };
  // A block is drawn from a width of 2 on, that value included, while a label needs more than 38.
  for (const Case& c : {Case{1.9, false, false}, Case{2, true, false}, Case{38, true, false},
                        Case{38.5, true, true}}) {
    QImage image(120, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    DemoTrace trace;
    // At 0.72 life is 1, so the block is not faded. bind() hands over the painter without playing
    // the scene, so the image stays black wherever the block draws nothing.
    DemoPainter demo(TourDemo::hello, 0.72, testDemoColours(), &trace);
    demo.bind(painter, QSizeF(120, 60));
    demo.block(QRectF(10, 10, c.width, 30), TourDemoStyle::kBlue, QStringLiteral("Label"));
    EXPECT_EQ(trace.blocks.size(), c.drawn ? 1u : 0u) << c.width;
    EXPECT_EQ(trace.hasText(QStringLiteral("Label")), c.labelled) << c.width;
    // One pixel in from the left edge and halfway down, this point is covered even by the 2-wide
    // block and keeps clear of its corners.
    EXPECT_EQ(image.pixel(11, 25) != qRgb(0, 0, 0), c.drawn) << c.width;
  }
}

TEST(TourDemoOperations, InkOnAColourFollowsItsLuminance) {
  EXPECT_EQ(DemoPainter::on(0xFFFFFFFF), TourDemoStyle::kInkOnLight);
  EXPECT_EQ(DemoPainter::on(0xFF000000), TourDemoStyle::kInkOnDark);
  EXPECT_EQ(DemoPainter::on(TourDemoStyle::kBlue), TourDemoStyle::kInkOnDark);
}

TEST(TourDemoScenes, TheStillFrameShowsEachScenesTellingMoment) {
  const RenderedDemo hello = renderDemo(TourDemo::hello, TourDemoStyle::kStillT);
  EXPECT_EQ(hello.trace.blocks.size(), 4u);
  for (const char* name : {"School", "First job", "Trip", "Today"}) {
    EXPECT_TRUE(hello.trace.hasText(QString::fromLatin1(name))) << name;
  }
  // The life line reaches the right margin.
  const QRgb accent = testDemoColours().accent;
  // x 342 is 18 short of the 360 width, and y is 0.62 * 150 = 93. The three channel differences
  // are summed and allowed some slack, since smoothing may blend the end of the line.
  const QRgb lineEnd = hello.image.pixel(342, static_cast<int>(0.62 * 150));
  EXPECT_LT(std::abs(qRed(lineEnd) - qRed(accent)) + std::abs(qGreen(lineEnd) - qGreen(accent)) +
                std::abs(qBlue(lineEnd) - qBlue(accent)),
            40);

  const RenderedDemo create = renderDemo(TourDemo::create, TourDemoStyle::kStillT);
  // The title is caught partway through being typed.
  EXPECT_TRUE(create.trace.hasText(QStringLiteral("Morning r")));
  ASSERT_EQ(create.trace.blocks.size(), 1u);
  // The block's full width is a share of the scene's: 0.42 * 360 = 151.2.
  EXPECT_DOUBLE_EQ(create.trace.blocks[0].rect.width(), 0.42 * 360);

  const RenderedDemo search = renderDemo(TourDemo::search, TourDemoStyle::kStillT);
  EXPECT_TRUE(search.trace.hasText(QStringLiteral("kyoto")));
  for (const char* title : {"Trip to Kyoto", "Kyoto packing list", "New block"}) {
    EXPECT_TRUE(search.trace.hasText(QString::fromLatin1(title))) << title;
  }

  const RenderedDemo themes = renderDemo(TourDemo::themes, TourDemoStyle::kStillT);
  EXPECT_TRUE(themes.trace.hasText(QStringLiteral("Forest")));
  // Fully faded in: the bottom-right corner is Forest's second colour, not Sakura's.
  const QRgb corner = themes.image.pixel(359, 149);
  EXPECT_LT(std::abs(qRed(corner) - 0x3E) + std::abs(qGreen(corner) - 0x8A) +
                std::abs(qBlue(corner) - 0x4E),
            24);
}

TEST(TourDemoScenes, ZoomAndTimerAtTheirEnds) {
  struct Case {
    TourDemo demo;
    double t;  // where the scene's phase a is 0 or 1
    int blocks;
    std::vector<QString> texts;
    int greenSquares;
  };
  // The zoom scene shows the day at both ends with 3 blocks and the year in between with 18. The
  // timer runs from 25:00 down to 00:00, and at its end the seven green marks match the "7 days"
  // text.
  const std::vector<Case> cases{
      {TourDemo::zoom, 0.5, 18, {"This year", "Jan", "Oct"}, 0},
      {TourDemo::zoom, 0.1, 3, {"Today", "9", "12"}, 0},
      {TourDemo::zoom, 0.9, 3, {"Today"}, 0},
      {TourDemo::top, 0.05, 0, {"25:00", "0 days", "Streak"}, 0},
      {TourDemo::top, 0.9, 0, {"00:00", "7 days"}, 7},
  };
  for (const Case& c : cases) {
    const RenderedDemo out = renderDemo(c.demo, c.t);
    EXPECT_EQ(static_cast<int>(out.trace.blocks.size()), c.blocks) << c.t;
    for (const QString& text : c.texts) EXPECT_TRUE(out.trace.hasText(text)) << text.toStdString();
    // Marks are counted by colour, so the zoom rows expect 0 green ones.
    EXPECT_EQ(out.trace.marksOf(TourDemoStyle::kGreen), c.greenSquares) << c.t;
  }
}

TEST(TourDemoScenes, TheToolsBlockIsOnePieceUntilTheCut) {
  for (double t : {0.1, 0.3, 0.4}) {
    EXPECT_EQ(renderDemo(TourDemo::tools, t).trace.blocks.size(), 1u) << t;
  }
  const RenderedDemo cut = renderDemo(TourDemo::tools, 0.6);
  ASSERT_EQ(cut.trace.blocks.size(), 2u);
  // The two pieces are measured edge to edge, so the gap is checked wherever the cut falls.
  EXPECT_DOUBLE_EQ(cut.trace.blocks[1].rect.left() - cut.trace.blocks[0].rect.right(), 24);
  EXPECT_TRUE(cut.trace.hasText(QStringLiteral("After a break")));
}

TEST(TourDemoScenes, EveryDemoPaintsItsSceneOverTheBackground) {
  // When this variable names a folder, each demo is also saved there as a PNG to look at; unset,
  // the test writes no files.
  const QString folder = qEnvironmentVariable("NOLVEX_TOUR_SHOTS");
  for (TourDemo demo : kTourDemoNames.values()) {
    const QImage image = renderDemo(demo, TourDemoStyle::kStillT).image;
    int changed = 0;
    // Every third pixel both ways gives 120 * 50 = 6000 samples, so more than 60 changed ones
    // means that over one percent of the scene is painted.
    for (int y = 0; y < image.height(); y += 3) {
      for (int x = 0; x < image.width(); x += 3) {
        changed += image.pixel(x, y) != testDemoColours().background ? 1 : 0;
      }
    }
    EXPECT_GT(changed, 60) << kTourDemoNames.nameOf(demo).toStdString();
    if (!folder.isEmpty()) {
      image.save(QDir(folder).filePath(QStringLiteral("demo-%1.png")
                                           .arg(kTourDemoNames.nameOf(demo))));
    }
  }
}

class TourDemoViewTest : public AppFixture {};

TEST_F(TourDemoViewTest, LoopsAtMostThirtyFramesASecondFromTheStart) {
  container().set(motionEnabledProvider, true);
  TourDemoView view(container(), TourDemo::create, 132);
  view.resize(360, 132);
  int paints = 0;
  view.show();
  EXPECT_TRUE(view.isLooping());
  EXPECT_DOUBLE_EQ(view.progress(), 0);
  double last = 0;
  // 60 frames of 16,667 microseconds make one second. The cap lets about half of them through, and
  // after that second the loop stands near 1 / 3.6, as a whole loop takes 3.6 seconds.
  for (int frame = 0; frame < 60; ++frame) {
    frames().advance(std::chrono::microseconds(16667));
    // Counts changes of progress rather than paint events, which need not come one for each frame.
    if (view.progress() != last) ++paints;
    last = view.progress();
  }
  EXPECT_LE(paints, 30);
  EXPECT_GE(paints, 28);
  EXPECT_NEAR(view.progress(), 1.0 / 3.6, 0.02);
}

TEST_F(TourDemoViewTest, WithMotionOffItHoldsTheStillFrameAndRestartsWhenOn) {
  container().set(motionEnabledProvider, false);
  TourDemoView view(container(), TourDemo::search, 132);
  view.resize(360, 132);
  view.show();
  EXPECT_FALSE(view.isLooping());
  EXPECT_DOUBLE_EQ(view.progress(), TourDemoStyle::kStillT);
  // Frames still arrive, but with motion off they must not move the picture.
  frames().run(std::chrono::milliseconds(500));
  EXPECT_DOUBLE_EQ(view.progress(), TourDemoStyle::kStillT);

  container().set(motionEnabledProvider, true);
  EXPECT_TRUE(view.isLooping());
  // The loop begins at its start and does not carry on from the still frame's position. Switching
  // motion off again goes straight back to the still frame.
  EXPECT_DOUBLE_EQ(view.progress(), 0);
  container().set(motionEnabledProvider, false);
  EXPECT_DOUBLE_EQ(view.progress(), TourDemoStyle::kStillT);
}

TEST_F(TourDemoViewTest, IsHiddenFromAssistiveTechnologyWithWhatItHolds) {
  QWidget card;
  auto* view = new TourDemoView(container(), TourDemo::hello, 150, &card);
  // Gives the view a real child widget, so the child count of 0 below shows that the view hides
  // its contents too and is not merely empty.
  new QWidget(view);  // as the bunny stands in the first stop's demo
  QAccessibleInterface* demo = QAccessible::queryAccessibleInterface(view);
  ASSERT_NE(demo, nullptr);
  EXPECT_TRUE(demo->state().invisible);
  EXPECT_EQ(demo->childCount(), 0);
  EXPECT_TRUE(demo->text(QAccessible::Name).isEmpty());
  QAccessibleInterface* plain = QAccessible::queryAccessibleInterface(&card);
  ASSERT_NE(plain, nullptr);
  // The card is not shown in this test, so it may report itself invisible as well. What sets it
  // apart is that it still counts the view as its child, hence the joined condition.
  EXPECT_FALSE(plain->state().invisible && plain->childCount() == 0) << "only the demo is hidden";
}

}  // namespace
}  // namespace nolvex
