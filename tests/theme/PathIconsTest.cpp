// Icons the icon font lacks are drawn as lines in the glyphs' square, not spelled out in the
// icon font as a word.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "theme/BundledFonts.h"
#include "widgets/common/icons/PathIcons.h"
#include "widgets/common/icons/ThemedIcon.h"

namespace nolvex {
namespace {

// Twice the 24-unit icon grid, so one grid unit covers two pixels.
constexpr int kSide = 48;

// The icon drawn by name at kSide in the middle of a strip three squares wide.
QImage drawnIcon(const QString& icon) {
  // The squares on either side catch overflow: an icon name spelled out as a word would leave ink
  // there, where a single square would just clip it.
  QImage image(3 * kSide, kSide, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  ThemedIcon::paintGlyph(painter, QRectF(image.rect()), icon, kSide, Qt::white);
  return image;
}

// Grows a bounding box one pixel at a time. Alpha of 32 or less is ignored as faint edge blur, and
// a blank image gives an empty rectangle.
QRect inkOf(const QImage& image) {
  QRect ink;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) > 32) ink |= QRect(x, y, 1, 1);
    }
  }
  return ink;
}

TEST(PathIconsTest, EveryIconStaysInItsSquareWhetherFontOrLines) {
  // The cases without line drawings come from the icon font, so the fonts must be registered
  // before anything is drawn.
  registerBundledFonts();
  const QRect square(kSide, 0, kSide, kSide);
  struct Case {
    const char* icon;
    bool lines;
  };
  for (const Case& c : {Case{"wallpaper", false}, Case{"add_photo_alternate", false},
                        Case{"wallpaper_outline", true}}) {
    const QString icon = QString::fromLatin1(c.icon);
    SCOPED_TRACE(c.icon);
    EXPECT_EQ(isPathIcon(icon), c.lines);
    const QRect ink = inkOf(drawnIcon(icon));
    ASSERT_FALSE(ink.isEmpty());
    // One pixel of slack on each side allows for antialiased edges.
    EXPECT_TRUE(square.adjusted(-1, -1, 1, 1).contains(ink)) << ink.x() << "," << ink.width();
    EXPECT_GT(ink.width(), kSide / 2);
  }
}

TEST(PathIconsTest, TheOpenWallpaperIsAFrameOfCornersAroundHillsAndASun) {
  const QImage image = drawnIcon(QStringLiteral("wallpaper_outline"));
  // Grid units (of 24) to pixels of the middle square.
  const auto at = [&image](double x, double y) {
    // The middle square starts at kSide, so x = 18.1 lands on 48 + int(36.2) = 84, within the
    // sun's ring.
    return qAlpha(image.pixel(kSide + static_cast<int>(x * kSide / 24),
                              static_cast<int>(y * kSide / 24)));
  };
  struct Case {
    double x, y;
    bool inked;
    const char* what;
  };
  for (const Case& c : {Case{3, 3, true, "top left corner"}, Case{21, 21, true, "bottom right"},
                        Case{12, 3, false, "gap in the top edge"},
                        Case{3, 12, false, "gap in the left edge"},
                        Case{12, 17.5, true, "foot of the hills"},
                        Case{10, 16, false, "inside the hills"},
                        Case{16.5, 8, false, "inside the sun"}, Case{18.1, 8, true, "sun's ring"}}) {
    // The cut at 96 of 255 lets a partly covered pixel beside a line still count as clear.
    EXPECT_EQ(at(c.x, c.y) > 96, c.inked) << c.what;
  }
  QImage untouched(8, 8, QImage::Format_ARGB32_Premultiplied);
  untouched.fill(Qt::transparent);
  QPainter painter(&untouched);
  // A name without a line drawing must return false and leave the target untouched, which the
  // blank image confirms below.
  EXPECT_FALSE(paintPathIcon(painter, QRectF(untouched.rect()), QStringLiteral("settings"), 8,
                             Qt::white));
  // Ends painting before the image is read.
  painter.end();
  EXPECT_TRUE(inkOf(untouched).isEmpty());
}

}  // namespace
}  // namespace nolvex
