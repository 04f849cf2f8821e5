/*
 * Paints the task card into an image and judges the result by counting pixels that are not fully
 * transparent. One helper supplies the content, another joins it with a background, a signature
 * source and the signature switch, and renderCardImage runs the painting. The tests then check
 * rectangles that must hold ink or stay empty, so their coordinates are tied to the 1080 by 1920
 * layout and have to move with it. One test leaves the card out and paints the product mark alone.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include "models/share/TaskFlexFigures.h"
#include "widgets/share/CardExport.h"
#include "widgets/share/CardMark.h"
#include "widgets/share/TaskFlexCard.h"

namespace nolvex {
namespace {

// CardLook receives the address of this source, so it is a function-local static that outlives
// each look built from it. The opaque white picture counts as ink even on a transparent
// background.
CardSignatureSource& flexTestSignature() {
  static CardSignatureSource source([]() -> std::optional<QImage> {
    QImage picture(120, 40, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    return picture;
  });
  return source;
}

TaskFlexFigures flexTestFigures() {
  TaskFlexFigures figures;
  figures.date = QStringLiteral("Mar 5, 2026");
  figures.title = QStringLiteral("Write the report");
  figures.hero = {TaskFlexHeroKind::duration, "2", "hours", "spent on this", 0};
  figures.stats = {{"3/5", "rating"}, {"High priority", ""}};
  return figures;
}

QImage flexTestExport(const TaskFlexFigures& figures, const CardBackground& background,
                      bool markShown) {
  const CardLook look{background, QColor(0x7C4DFF), QColor(0xFF6E9C), CardMarkScope{markShown},
                      &flexTestSignature()};
  return renderCardImage([&](QPainter& painter) { paintTaskFlexCard(painter, figures, look); });
}

// Counts pixels with an alpha above zero, whatever their colour. QRect::bottom() and right() are
// the last row and column inside the rectangle, hence the <= in both loops: QRect(0, 0, 60, 60)
// covers 0 to 59 each way. The area must lie within the image.
int inkIn(const QImage& image, const QRect& area) {
  int ink = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) ink += qAlpha(image.pixel(x, y)) > 0;
  }
  return ink;
}

TEST(TaskFlexCardTest, ExportIsFullSizeAndTransparentWhereEmpty) {
  const QImage image = flexTestExport(flexTestFigures(), CardTransparentBackground{}, true);
  EXPECT_EQ(image.size(), QSize(1080, 1920));
  EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
  // The corners and the gap between the top group and the mark hold nothing at all.
  EXPECT_EQ(inkIn(image, QRect(0, 0, 60, 60)), 0);
  EXPECT_EQ(inkIn(image, QRect(1020, 1860, 60, 60)), 0);
  EXPECT_EQ(inkIn(image, QRect(150, 500, 780, 150)), 0);
  // The header, the title, the figures and the mark are there.
  EXPECT_GT(inkIn(image, QRect(144, 120, 300, 40)), 0);
  EXPECT_GT(inkIn(image, QRect(144, 1200, 700, 500)), 0);
  EXPECT_GT(inkIn(image, QRect(300, 800, 480, 200)), 0);

  const Result<QByteArray> png = encodeCardPng(image);
  ASSERT_TRUE(png.ok()) << png.error().toStdString();
  QBuffer buffer;
  buffer.setData(*png);
  QImageReader reader(&buffer, "png");
  const QImage decoded = reader.read();
  EXPECT_EQ(decoded.size(), QSize(1080, 1920));
  EXPECT_EQ(qAlpha(decoded.pixel(5, 5)), 0);
}

TEST(TaskFlexCardTest, SignatureFollowsTheSwitchAndTheMarkStays) {
  const QImage shown = flexTestExport(flexTestFigures(), CardTransparentBackground{}, true);
  const QImage hidden = flexTestExport(flexTestFigures(), CardTransparentBackground{}, false);
  // The signature sits at the foot of the content, left-aligned.
  const QRect signature(144, 1920 - 156 - 117, 300, 117);
  // The rectangle starts at row 1920 - 156 - 117 = 1647 and holds 300 * 117 = 35100 pixels, so
  // 1000 asks for a real drawing and not a few stray dots.
  EXPECT_GT(inkIn(shown, signature), 1000);
  EXPECT_LT(inkIn(hidden, signature), inkIn(shown, signature));
  // The product mark around the middle is drawn either way, pixel for pixel.
  const QRect mark(0, 780, 1080, 260);
  EXPECT_EQ(shown.copy(mark), hidden.copy(mark));
  EXPECT_GT(inkIn(hidden, mark), 0);
}

TEST(TaskFlexCardTest, MarkShowsItsKatakanaLine) {
  const QSizeF size = cardMarkSize(kCardMarkPosterSize);
  // Twice the mark's size, to match the painter's scale below, plus two spare pixels each way for
  // rounding.
  QImage image((size * 2).toSize() + QSize(2, 2), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    // The inner scope ends the painter before the pixels are read.
    QPainter painter(&image);
    painter.scale(2, 2);
    paintCardMark(painter, QPointF(0, 0), kCardMarkPosterSize);
  }
  // The katakana line lies under the word; its glyphs leave solid ink, never empty boxes only.
  const int kanaTop = static_cast<int>(image.height() * 0.78);
  int solid = 0;
  for (int y = kanaTop; y < image.height(); ++y) {
    // An alpha above 120 of 255 leaves out the faint edges that antialiasing produces.
    for (int x = 0; x < image.width(); ++x) solid += qAlpha(image.pixel(x, y)) > 120;
  }
  EXPECT_GT(solid, 40);
}

TEST(TaskFlexCardTest, HeroKindsAndLongValuesStayInsideTheContent) {
  struct Case {
    const char* name;
    TaskFlexHero hero;
  };
  const Case cases[] = {
      {"stars", {TaskFlexHeroKind::rating, "", "", "", 3}},
      {"done", {TaskFlexHeroKind::done, "✓", "done", "", 0}},
      {"long", {TaskFlexHeroKind::duration, "123456789012", "hours", "spent on this", 0}},
  };
  for (const Case& c : cases) {
    TaskFlexFigures figures = flexTestFigures();
    // Replaces the hero alone, so the title and the small figures stay the same from case to case.
    figures.hero = c.hero;
    const QImage image = flexTestExport(figures, CardTransparentBackground{}, false);
    // Nothing of the bottom group reaches into the right margin.
    EXPECT_EQ(inkIn(image, QRect(1080 - 72, 1100, 72, 700)), 0) << c.name;
    EXPECT_GT(inkIn(image, QRect(144, 1100, 792, 500)), 0) << c.name;
  }
}

}  // namespace
}  // namespace nolvex
