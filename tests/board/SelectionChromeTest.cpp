/*
 * Checks where the selection frame of a board item lies and how it is painted. One test calls the
 * rectangle functions alone; the other paints the widget into a transparent image and probes
 * single pixels, using the same viewport and card so that the coordinates carry over.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "support/AppFixture.h"
#include "theme/ThemeColors.h"
#include "widgets/board/SelectionChrome.h"

namespace nolvex {
namespace {

class SelectionChromeTest : public testing::AppFixture {};

BoardItem cardAt(double x, double y, double w, double h) {
  BoardItem item;
  item.kind = QStringLiteral("note");
  item.x = x;
  item.y = y;
  item.width = w;
  item.height = h;
  // A non-zero turn, so the upright rectangles expected below show that the angle is ignored.
  item.angle = 0.7;
  return item;
}

TEST_F(SelectionChromeTest, OutlineAndGripFollowTheViewportButNotTheTurn) {
  const BoardViewport viewport{{10, 10}, 0.5};
  // Positions are scaled, then shifted: 0 * 0.5 + 10 = 10, while the width is only scaled, 200 *
  // 0.5 = 100.
  const QRectF outline = selectionOutlineRect(cardAt(0, 0, 200, 100), viewport);
  EXPECT_EQ(outline, QRectF(10, 10, 100, 50));
  // The grip is centred on the outline's bottom right corner: (110, 60) less 6 each way gives
  // (104, 54).
  EXPECT_EQ(selectionGripRect(outline), QRectF(104, 54, 12, 12));
  EXPECT_EQ(selectionOutlineRect(cardAt(40, 20, 200, 100), BoardViewport{{0, 0}, 2}),
            QRectF(80, 40, 400, 200));
}

TEST_F(SelectionChromeTest, DrawsTheAccentOutlineAndARaisedGripAndTakesNoPointer) {
  SelectionChrome chrome(container());
  chrome.resize(200, 120);
  chrome.setViewport(BoardViewport{{10, 10}, 0.5});
  chrome.setItem(cardAt(0, 0, 200, 100));
  EXPECT_TRUE(chrome.testAttribute(Qt::WA_TransparentForMouseEvents));
  QImage image(chrome.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  // Without DrawWindowBackground the image stays transparent wherever nothing is painted, which
  // the alpha check inside the outline needs.
  chrome.render(&image, {}, {}, QWidget::DrawChildren);
  const TarpinColors& colors = container().read(themeColorsProvider).state();
  const QColor edge = QColor::fromRgba(image.pixel(60, 10));
  EXPECT_GE(edge.alpha(), 200) << "the outline's top edge";
  EXPECT_EQ(QColor::fromRgb(qUnpremultiply(image.pixel(60, 10))).hue(),
            QColor::fromRgba(colors.accent).hue());
  EXPECT_EQ(qAlpha(image.pixel(60, 35)), 0) << "no fill inside";
  EXPECT_EQ(image.pixel(110, 60), colors.raised) << "the grip's centre";
}

}  // namespace
}  // namespace nolvex
