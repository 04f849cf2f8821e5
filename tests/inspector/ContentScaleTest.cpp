/*
 * Clicks through the text size control and compares the shared scale value with the label on the
 * reset button, then checks how a font is scaled. The value lives in the container, so a test can
 * also set it directly to start from an end of the range or between two steps.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>

#include "core/cells/Container.h"
#include "state/shell/WorkspaceCells.h"
#include "support/AppFixture.h"
#include "widgets/common/toolbar/ToolIcon.h"
#include "widgets/inspector/ContentScale.h"

namespace nolvex {
namespace {

class ContentScaleTest : public testing::AppFixture {
 protected:
  double scale() { return container().read(contentScaleProvider); }
};

TEST_F(ContentScaleTest, MinusPlusAndResetStepThroughTheScales) {
  ContentScaleControl control(container());
  control.show();
  EXPECT_EQ(control.resetButton()->text(), "100%");
  EXPECT_FALSE(control.labelAccented());
  QTest::mouseClick(control.minusButton(), Qt::LeftButton);
  EXPECT_DOUBLE_EQ(scale(), 0.9);
  EXPECT_EQ(control.resetButton()->text(), "90%");
  EXPECT_TRUE(control.labelAccented());
  QTest::mouseClick(control.resetButton(), Qt::LeftButton);
  EXPECT_DOUBLE_EQ(scale(), 1.0);
  QTest::mouseClick(control.plusButton(), Qt::LeftButton);
  EXPECT_DOUBLE_EQ(scale(), 1.15);
  EXPECT_EQ(control.resetButton()->text(), "115%");

  // At the largest scale plus changes nothing, and the same holds for minus at 0.8.
  container().set(contentScaleProvider, 1.5);
  QTest::mouseClick(control.plusButton(), Qt::LeftButton);
  EXPECT_DOUBLE_EQ(scale(), 1.5);
  container().set(contentScaleProvider, 0.8);
  QTest::mouseClick(control.minusButton(), Qt::LeftButton);
  EXPECT_DOUBLE_EQ(scale(), 0.8);
  // 1.2 is not a step itself. Plus goes on to 1.3, while minus passes over the close 1.15 and
  // lands on 1.0.
  container().set(contentScaleProvider, 1.2);
  QTest::mouseClick(control.plusButton(), Qt::LeftButton);
  EXPECT_DOUBLE_EQ(scale(), 1.3);
  container().set(contentScaleProvider, 1.2);
  QTest::mouseClick(control.minusButton(), Qt::LeftButton);
  EXPECT_DOUBLE_EQ(scale(), 1.0);
  EXPECT_EQ(control.minusButton()->options().tooltip, "Smaller text");
  EXPECT_EQ(control.plusButton()->options().tooltip, "Larger text");
  EXPECT_EQ(control.resetButton()->toolTip(), "Reset text size");
}

TEST_F(ContentScaleTest, ScaledFontKeepsItsUnit) {
  QFont pixels;
  pixels.setPixelSize(20);
  // 20 pixels times 1.15 gives 23.
  EXPECT_EQ(scaledContentFont(pixels, 1.15).pixelSize(), 23);
  QFont points;
  points.setPointSizeF(10);
  EXPECT_DOUBLE_EQ(scaledContentFont(points, 1.5).pointSizeF(), 15);
  // Qt reports -1 as the pixel size of a font that was sized in points.
  EXPECT_EQ(scaledContentFont(points, 1.5).pixelSize(), -1);
}

}  // namespace
}  // namespace nolvex
