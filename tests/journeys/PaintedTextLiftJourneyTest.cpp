// Text the views paint grows with the widgets' own in the touch preset (touch input here: the
// window is never narrower than 920 px): a size below 17 px by 30 % of its distance to 17, larger
// sizes not at all; the mouse brings every one back.

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <functional>

#include "journeys/Journey.h"
#include "support/PaintedText.h"
#include "widgets/common/LiftedText.h"

namespace nolvex::testing {
namespace {

struct PaintedView {
  const char* name;
  const char* text;    // a text the view paints
  double desktopPixels;  // the size it is painted at on the desktop
  std::function<void(Journey&)> show;
  // What a user calls what paints it; none where it has no name (the whole window is read).
  const char* found;
  // A sheet over the window, which a tap beside it closes: opened after the tap.
  bool overTheWindow = false;
};

void teaAtHalfPast(Journey& j) {
  j.capture(QStringLiteral("Tea 10:30am for 4h"));
  j.press(QKeySequence(Qt::Key_Escape));
}

void teaInTheGallery(Journey& j) {
  teaAtHalfPast(j);
  j.switchView(QStringLiteral("Gallery"));
}

// The aesthetic clock opened from the dashboard's corner, with tea up next.
void theClock(Journey& j) {
  teaAtHalfPast(j);
  j.hoverTheDashboardCorner();
  j.click(QStringLiteral("Show aesthetic clock in top panel"));
}

void waterThePlants(Journey& j) {
  j.capture(QStringLiteral("Water the plants 11am"));
}

const PaintedView kViews[] = {
    {"TimelineBlockTitle", "Tea", 12, teaAtHalfPast, "Tea"},
    {"TimelineBlockTimes", "10:30 – 14:30", 10, teaAtHalfPast, "Tea"},
    {"BoardCardTitle", "Tea", 13,
     [](Journey& j) {
       teaAtHalfPast(j);
       j.switchView(QStringLiteral("Board"));
     },
     "Tea"},
    {"GalleryTileTitle", "Tea", 13, teaInTheGallery, nullptr},
    {"GalleryTileState", "Upcoming", 10, teaInTheGallery, nullptr},
    {"DashboardTileLabel", "TIMER", 10, [](Journey&) {}, "Timer"},
    {"DashboardTileFigure", ":", 17, [](Journey&) {}, "Timer"},
    {"PaletteRow", "New task…", 13,
     [](Journey& j) { j.press(QKeySequence(Qt::CTRL | Qt::Key_K)); }, "New task…", true},
    {"PageBlockHeader", "BOARD HERE", 10, waterThePlants, "Board here block", true},
    {"PageBlockKindTile", "Divider", 11,
     [](Journey& j) {
       waterThePlants(j);
       j.click(QStringLiteral("Add to this page"));
     },
     "Divider"},
    {"CollectionHeader", "NAME", 10,
     [](Journey& j) {
       j.runCommand(QStringLiteral("New collection…"));
       j.bringIntoView(*j.find(QStringLiteral("New row")));
     },
     nullptr},
    {"HistoryCount", "1", 10, waterThePlants, "History"},
    {"ClockDate", "TUESDAY  ·  JUNE 10", 11, theClock, nullptr},
    {"ClockNote", "Up next  ·  Tea at 10:30 AM", 12, theClock, nullptr},
    {"ClockGlassTileLabel", "AM", 10, theClock, nullptr},
    {"ClockStudioAmPm", "AM", 15,
     [](Journey& j) {
       theClock(j);
       j.click(QStringLiteral("Switch clock typeface"));
     },
     nullptr},
    {"ClockPillLabel", "Glass", 11, theClock, "Switch clock typeface"},
};

// Journeys that switch between the presets as a user does.
class LiftJourney : public Journey {
 protected:
  // A finger on the wordmark, where a tap does nothing.
  void touchTheScreen() { tapAt(QPoint(window().width() / 2, 12)); }
  // The mouse moved over the window, off the place the finger left it.
  void moveTheMouse() {
    QTest::mouseMove(window().windowHandle(), QPoint(window().width() / 2 + 30, 14));
    restMouse();
  }
};

class PaintedTextLift : public LiftJourney, public ::testing::WithParamInterface<PaintedView> {
 protected:
  // The pixel size the widget that shows the text paints it at; 0 when it paints none.
  double drawnPixels() {
    QWidget* host = &window();
    if (GetParam().found) {
      const auto control = find(QString::fromUtf8(GetParam().found));
      if (!control || !control->host) return 0;
      host = control->host;
    }
    for (const PaintedRun& run : paintedRuns(*host)) {
      if (run.text == QString::fromUtf8(GetParam().text)) return run.pixels;
    }
    return 0;
  }
};

// A tap on the screen brings the touch preset: the view paints its small text lifted; as the mouse
// moves again, as on the desktop.
TEST_P(PaintedTextLift, GrowsInTheTouchPresetAndComesBack) {
  const PaintedView& view = GetParam();
  const double desktop = view.desktopPixels;
  if (!view.overTheWindow) view.show(*this);
  touchTheScreen();
  if (view.overTheWindow) view.show(*this);
  EXPECT_NEAR(drawnPixels(), desktop < 17 ? desktop + (17 - desktop) * 0.3 : desktop, 0.05);

  moveTheMouse();
  EXPECT_NEAR(drawnPixels(), desktop, 0.05);
}

INSTANTIATE_TEST_SUITE_P(RepresentativeViews, PaintedTextLift, ::testing::ValuesIn(kViews),
                         [](const auto& info) { return std::string(info.param.name); });

// A gallery tile's title, wrapped to the tile and cut at two lines, is wrapped again at the size
// it is painted at: lifted, fewer words fit its first line; back on the desktop, as before.
TEST_F(LiftJourney, GalleryTitleWrapsAgainAtTheLiftedSize) {
  capture(QStringLiteral("Tea a b c e f g i j k l n o q r s t u v x y z at 10:30am for 4h"));
  press(QKeySequence(Qt::Key_Escape));
  switchView(QStringLiteral("Gallery"));
  const auto firstLine = [this] {
    for (const PaintedRun& run : paintedRuns(window())) {
      if (run.text.startsWith(QStringLiteral("Tea "))) return run.text;
    }
    return QString();
  };
  const QString desktop = firstLine();
  ASSERT_FALSE(desktop.isEmpty());
  touchTheScreen();
  EXPECT_LT(firstLine().size(), desktop.size()) << firstLine().toStdString();
  moveTheMouse();
  EXPECT_EQ(firstLine(), desktop);
}

// What a painter asks for against what it gets, in each preset.
TEST(LiftedTextTest, SmallSizesGrowTowardSeventeenOnlyWhileLifted) {
  struct Case {
    double asked;
    double lifted;
  };
  const Case cases[] = {{12, 13.5}, {10, 12.1}, {16.9, 16.93}, {17, 17}, {24, 24}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    setSmallTextLifted(true);
    EXPECT_NEAR(liftedTextPixels(c.asked), c.lifted, 1e-9);
    setSmallTextLifted(false);
    EXPECT_EQ(liftedTextPixels(c.asked), c.asked);
  }
  QFont font;
  setSmallTextLifted(true);
  setLiftedPixelSize(font, 12);
  EXPECT_NEAR(font.pointSizeF() * 96 / 72, 13.5, 1e-6);
  setLiftedPixelSize(font, 20);
  EXPECT_EQ(font.pixelSize(), 20);
  setLiftedPointSize(font, 9);  // 12 px
  EXPECT_NEAR(font.pointSizeF() * 96 / 72, 13.5, 1e-6);
  // A font made before, at its size as shown.
  QFont made;
  made.setPixelSize(12);
  EXPECT_NEAR(liftedFont(made).pointSizeF() * 96 / 72, 13.5, 1e-6);
  made.setPointSizeF(9);
  EXPECT_NEAR(liftedFont(made).pointSizeF() * 96 / 72, 13.5, 1e-6);
  setSmallTextLifted(false);
  setLiftedPixelSize(font, 12);
  EXPECT_EQ(font.pixelSize(), 12);
  setLiftedPointSize(font, 9);
  EXPECT_EQ(font.pointSizeF(), 9);
  EXPECT_EQ(liftedFont(made), made);
}

}  // namespace
}  // namespace nolvex::testing
