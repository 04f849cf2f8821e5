#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include "utils/scenes/AmbientSizeTemplate.h"

namespace nolvex {
namespace {

bool inkAt(const QImage& image, int x, int y) {
  return image.pixel(x, y) != 0xFF0B0B12u;
}

// The PNG the template encodes, read back: size, fill and the dash pattern of the safe area.
TEST(AmbientSizeTemplateTest, PngHasTheFixedSizeFillAndDashedSafeArea) {
  auto future = generateAmbientSizeTemplate();
  future.waitForFinished();
  const QByteArray bytes = future.result();
  ASSERT_TRUE(bytes.startsWith("\x89PNG"));
  const QImage image = QImage::fromData(bytes, "PNG").convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(image.size(), QSize(1920, 1080));
  EXPECT_EQ(image.pixel(0, 0), 0xFF0B0B12u);

  // Each side starts with a whole dash at its own starting corner.
  for (int d = 0; d < 14; ++d) {
    EXPECT_TRUE(inkAt(image, 384 + d, 216)) << "top " << d;
    EXPECT_TRUE(inkAt(image, 1535, 216 + d)) << "right " << d;
    EXPECT_TRUE(inkAt(image, 1535 - d, 863)) << "bottom " << d;
    EXPECT_TRUE(inkAt(image, 384, 863 - d)) << "left " << d;
  }
  // The long side's last dash runs 1128–1142 and the corner stays 10 pixels clear.
  for (int d = 1128; d <= 1141; ++d) EXPECT_TRUE(inkAt(image, 384 + d, 216)) << d;
  for (int d = 1143; d <= 1150; ++d) EXPECT_FALSE(inkAt(image, 384 + d, 216)) << d;
  // The short side (right edge, downwards) ends with a dash 624–638 from its corner.
  for (int d = 624; d <= 637; ++d) EXPECT_TRUE(inkAt(image, 1535, 216 + d)) << d;
  for (int d = 639; d <= 646; ++d) EXPECT_FALSE(inkAt(image, 1535, 216 + d)) << d;
  // Outside the safe area, off the texts, the fill is untouched.
  EXPECT_FALSE(inkAt(image, 370, 540));
  EXPECT_FALSE(inkAt(image, 1550, 540));
}

}  // namespace
}  // namespace nolvex
