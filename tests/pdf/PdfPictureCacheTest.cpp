/*
 * Checks how the picture cache sizes, encodes and reuses the pictures it loads from files. The
 * tests write pictures to a temporary folder, load them for a box of a given size and compare the
 * pixels that come back.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "TaskPdfTestSupport.h"
#include "utils/export/pdf/layout/PdfImageData.h"
#include "utils/export/pdf/layout/PdfPictureCache.h"

namespace nolvex {
namespace {

QImage filledPicture(int width, int height, QImage::Format format = QImage::Format_RGB32) {
  QImage image(width, height, format);
  // A Mono image holds one bit a pixel, so it is filled with a pixel value of 0 and not with a
  // colour.
  image.fill(format == QImage::Format_Mono ? 0 : qRgb(40, 120, 200));
  return image;
}

TEST(PdfPictureCache, PicturesAreEmbeddedAtMostTwiceAsLargeAsDrawn) {
  QTemporaryDir folder;
  struct Case {
    const char* name;
    QString path;
    QSizeF box;
    PdfImageData::Encoding encoding;
    QSize pixels;
  };
  // The picture is made to cover twice the box and is never enlarged. For 2000 x 1000 in a box of
  // 130 x 130 the shorter side becomes 260, a factor of 0.26, which gives 520 x 260. A shrunk JPEG
  // comes back as plain RGB samples.
  const std::vector<Case> cases{
      {"small jpeg passes through",
       testing::writePicture(folder, "small.jpg", filledPicture(200, 100), "JPEG"),
       {150, 100},
       PdfImageData::Encoding::jpeg,
       {200, 100}},
      {"large jpeg is shrunk",
       testing::writePicture(folder, "large.jpg", filledPicture(2000, 1000), "JPEG"),
       {130, 130},
       PdfImageData::Encoding::rgb,
       {520, 260}},
      {"png at its size",
       testing::writePicture(folder, "p.png", filledPicture(100, 100)),
       {100, 100},
       PdfImageData::Encoding::rgb,
       {100, 100}},
  };
  for (const Case& c : cases) {
    // A new cache for each case, so no earlier load can answer.
    PdfPictureCache pictures;
    const auto image = pictures.load(c.path, c.box);
    ASSERT_TRUE(image) << c.name;
    EXPECT_EQ(image->encoding, c.encoding) << c.name;
    EXPECT_EQ(QSize(image->pixelWidth, image->pixelHeight), c.pixels) << c.name;
  }
}

TEST(PdfPictureCache, AHugePictureIsDecodedShrunkNotWhole) {
  QTemporaryDir folder;
  const QString path =
      testing::writePicture(folder, "huge.png", filledPicture(20000, 20000, QImage::Format_Mono));
  // The file must stay within the cache's size limit, or the test would not reach the decoding.
  ASSERT_LE(QFileInfo(path).size(), PdfPictureCache::kMostFileBytes);
  PdfPictureCache pictures;
  const auto image = pictures.load(path, {130, 130});
  ASSERT_TRUE(image);
  EXPECT_EQ(QSize(image->pixelWidth, image->pixelHeight), QSize(260, 260));
  EXPECT_EQ(image->samples.size(), 260 * 260 * 3);
}

TEST(PdfPictureCache, APathIsReadOnceAndAgainOnlyForALargerBox) {
  QTemporaryDir folder;
  const QString path = testing::writePicture(folder, "p.png", filledPicture(1000, 1000));
  PdfPictureCache pictures;
  const auto small = pictures.load(path, {100, 100});
  EXPECT_EQ(pictures.load(path, {50, 50}), small);
  // With the file gone, the next load can succeed only from what the cache holds.
  ASSERT_TRUE(QFile::remove(path));
  EXPECT_EQ(pictures.load(path, {100, 100}), small);
  // A larger box reads the file again; it is gone now.
  EXPECT_FALSE(pictures.load(path, {300, 300}));
}

}  // namespace
}  // namespace nolvex
