/*
 * Paints card backgrounds into images in memory and judges them by single pixels or by comparing
 * whole pictures. The painting helper can leave out the wash, so two pictures of one background
 * isolate what the wash adds. Beside the painting, the tests pin the rules for the next design,
 * the default background and the captions, and the reading of photo files, including files that
 * must be refused. The pictures they read are written to temporary folders first.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include "theme/AmbientScene.h"
#include "widgets/share/CardBackdrop.h"
#include "widgets/share/CardBackground.h"
#include "widgets/share/CardPhoto.h"

namespace nolvex {
namespace {

const QColor kTestAccent(0xE7, 0x6F, 0x51);
const QColor kTestAccent2(0x2A, 0x9D, 0x8F);

// The image and the painter are scaled by the same ratio, so the background is laid out in the
// same 360 × 640 units at any ratio. Without washToo the layer is painted alone.
QImage paintBackdrop(const CardBackground& background, double ratio = 1.0,
                     bool washToo = true) {
  QImage image(static_cast<int>(360 * ratio), static_cast<int>(640 * ratio),
               QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined memory; without the fill, the alpha checks and the comparisons of
  // whole pictures would read chance values.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.scale(ratio, ratio);
  if (washToo) {
    paintCardBackdrop(painter, QSizeF(360, 640), background, kTestAccent, kTestAccent2);
  } else {
    paintCardBackgroundLayer(painter, QSizeF(360, 640), background, kTestAccent, kTestAccent2);
  }
  return image;
}

// A striped picture: any blur or enlargement shows in its sharp edges.
QString writeStripedPicture(const QTemporaryDir& folder, QSize size) {
  QImage picture(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y) {
    for (int x = 0; x < size.width(); ++x) {
      picture.setPixel(x, y, (x / 20) % 2 == 0 ? qRgb(240, 240, 240) : qRgb(20, 60, 200));
    }
  }
  const QString path = folder.filePath(QStringLiteral("striped.png"));
  picture.save(path);
  return path;
}

// Computes the CRC-32 that a PNG chunk carries, bit by bit from the low end. 0u - (crc & 1u) is a
// mask of ones when the bit shifted out is 1 and 0 otherwise, so the polynomial is mixed in
// without a branch.
quint32 pngChunkChecksum(const QByteArray& bytes) {
  quint32 crc = 0xFFFFFFFFu;
  for (const char byte : bytes) {
    // Where char is signed, a byte above 0x7F would otherwise widen to a negative number and
    // disturb the upper 24 bits.
    crc ^= static_cast<quint8>(byte);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc ^ 0xFFFFFFFFu;
}

TEST(CardBackgroundTest, NextDesignWrapsAndGrowsTheSeedUnmasked) {
  const CardLuxeBackground last{11, 5};
  EXPECT_EQ(last.next(), (CardLuxeBackground{0, 5 + 2654435769LL}));
  // The low half is 0 and the step fits in 32 bits, so the sum stays below the 64-bit limit. A
  // mask to 32 bits would lose the high half and fail here.
  const CardLuxeBackground big{3, 0x7FFF'FFFF'0000'0000LL};
  EXPECT_EQ(big.next().seed, 0x7FFF'FFFF'0000'0000LL + 2654435769LL);
  EXPECT_EQ(big.next().index, 4);
}

TEST(CardBackgroundTest, DefaultFollowsTheAmbientScene) {
  EXPECT_EQ(defaultCardBackground(std::nullopt), CardBackground(CardLuxeBackground{0, 0}));
  AmbientBackground web;
  web.path = QStringLiteral("web:rain");
  EXPECT_EQ(defaultCardBackground(web), CardBackground(CardLuxeBackground{0, 0}));
  AmbientBackground image;
  image.path = QStringLiteral("/scenes/lake.jpg");
  EXPECT_EQ(defaultCardBackground(image),
            CardBackground(CardPhotoBackground{QStringLiteral("/scenes/lake.jpg"), true}));
  AmbientBackground video;
  // A video turns into a photo background once it has a thumbnail, and then by the thumbnail's
  // path, not its own.
  video.path = QStringLiteral("/scenes/waves.mp4");
  video.kind = AmbientScene::Kind::video;
  EXPECT_EQ(defaultCardBackground(video), CardBackground(CardLuxeBackground{0, 0}));
  video.thumbPath = QStringLiteral("/scenes/waves.jpg");
  EXPECT_EQ(defaultCardBackground(video),
            CardBackground(CardPhotoBackground{QStringLiteral("/scenes/waves.jpg"), true}));
}

TEST(CardBackgroundTest, PatternSeedsDifferAndStayWithin31Bits) {
  const std::int64_t first = randomPatternSeed();
  const std::int64_t second = randomPatternSeed();
  EXPECT_NE(first, second);
  for (const std::int64_t seed : {first, second}) {
    EXPECT_GE(seed, 0);
    EXPECT_LE(seed, 0x7FFFFFFF);
  }
}

TEST(CardBackgroundTest, CaptionsByKind) {
  struct Case {
    CardBackground background;
    const char* caption;
  };
  // Index 13 wraps to design 1 of the twelve, so a caption can be asked for with an index past the
  // end.
  const Case cases[] = {
      {CardLuxeBackground{0, 0}, "Noir Rose · tap again for the next"},
      {CardLuxeBackground{13, 0}, "Onyx Champagne · tap again for the next"},
      {CardJapanBackground{}, "Modern Japan"},
      {CardGlassBackground{1}, "Tap again to reshuffle"},
      {CardPatternBackground{1}, "Tap again to reshuffle"},
      {CardTransparentBackground{}, "Transparent sticker"},
      {CardPhotoBackground{QStringLiteral("a.png"), true}, "From your ambient scene"},
      {CardPhotoBackground{QStringLiteral("a.png"), false}, "Custom photo"},
      {CardGradientBackground{}, "Your theme"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cardBackgroundCaption(c.background), QString::fromUtf8(c.caption));
  }
}

TEST(CardBackdropTest, SeededPaintersRepeatForOneSeedAndChangeForAnother) {
  const CardBackground kinds[][2] = {
      {CardPatternBackground{101}, CardPatternBackground{202}},
      {CardGlassBackground{101}, CardGlassBackground{202}},
  };
  for (const auto& pair : kinds) {
    EXPECT_EQ(paintBackdrop(pair[0]), paintBackdrop(pair[0]));
    EXPECT_NE(paintBackdrop(pair[0]), paintBackdrop(pair[1]));
  }
}

TEST(CardBackdropTest, TransparentCardStaysClearAndOthersCoverTheCard) {
  const QImage clear = paintBackdrop(CardTransparentBackground{});
  for (const QPoint at : {QPoint(0, 0), QPoint(180, 320), QPoint(359, 639)}) {
    EXPECT_EQ(qAlpha(clear.pixel(at)), 0);
  }
  const CardBackground covering[] = {CardLuxeBackground{2, 9}, CardGradientBackground{},
                                     CardPatternBackground{4}, CardGlassBackground{4},
                                     CardJapanBackground{}};
  for (const CardBackground& background : covering) {
    const QImage image = paintBackdrop(background);
    for (const QPoint at : {QPoint(0, 0), QPoint(180, 320), QPoint(359, 639)}) {
      EXPECT_EQ(qAlpha(image.pixel(at)), 255) << background.index();
    }
  }
}

TEST(CardBackdropTest, EvenWashDarkensAllButPhotosAndTransparent) {
  const QImage layer = paintBackdrop(CardGradientBackground{}, 1.0, false);
  const QImage washed = paintBackdrop(CardGradientBackground{});
  const QRgb before = layer.pixel(180, 320);
  const QRgb after = washed.pixel(180, 320);
  // The wash keeps 86 percent of a channel, so 200 becomes 172; the margin of 2 allows for
  // rounding to whole colour steps.
  EXPECT_NEAR(qRed(after), qRed(before) * 0.86, 2);
  EXPECT_NEAR(qGreen(after), qGreen(before) * 0.86, 2);
}

TEST(CardBackdropTest, PhotoCoversAndOnlyASceneStillIsBlurred) {
  QTemporaryDir folder;
  const QString path = writeStripedPicture(folder, QSize(720, 1280));
  const QImage custom = paintBackdrop(CardPhotoBackground{path, false}, 1.0, false);
  const QImage scene = paintBackdrop(CardPhotoBackground{path, true}, 1.0, false);
  // The custom photo is scaled by half and keeps its crisp stripes of 10.
  EXPECT_EQ(custom.pixel(2, 320), qRgb(240, 240, 240));
  // Card column 12 comes from picture columns 24 and 25, which lie in the blue stripe.
  EXPECT_EQ(custom.pixel(12, 320), qRgb(20, 60, 200));
  // The still is blurred: the stripes melt into one another in the middle.
  const QRgb middle = scene.pixel(180, 320);
  // Red is 240 in one stripe and 20 in the other, about 130 on average. A value between 60 and 200
  // belongs to neither stripe.
  EXPECT_GT(qRed(middle), 60);
  EXPECT_LT(qRed(middle), 200);
  // Both get the two shades: darker at the top and bottom than in the middle, no even wash.
  const QImage washed = paintBackdrop(CardPhotoBackground{path, false});
  EXPECT_EQ(washed.pixel(2, 320), custom.pixel(2, 320));
  // Column 2 lies in a light stripe, so its red of 240 must fall below 108 near the top and below
  // 84 near the bottom.
  EXPECT_LT(qRed(washed.pixel(2, 2)), qRed(custom.pixel(2, 2)) * 0.45);
  EXPECT_LT(qRed(washed.pixel(2, 637)), qRed(custom.pixel(2, 637)) * 0.35);
}

TEST(CardBackdropTest, CheckerboardCellsAlternateEveryRow) {
  QImage image(72, 48, QImage::Format_ARGB32_Premultiplied);
  {
    QPainter painter(&image);
    paintTransparencyCheckerboard(painter, QSizeF(72, 48));
  }
  const QRgb base = image.pixel(12, 0);
  const QRgb cell = image.pixel(0, 0);
  EXPECT_EQ(base, kCheckerboardBase);
  EXPECT_GT(qRed(cell), qRed(base));
  EXPECT_EQ(image.pixel(24, 0), cell);   // row 0: cells at 0, 24, 48 …
  EXPECT_EQ(image.pixel(0, 12), base);   // row 1 starts at 12
  EXPECT_EQ(image.pixel(12, 12), cell);
  // Cell 3 of row 1: the sum is even, so it is filled, and 23 is the last line of that row.
  EXPECT_EQ(image.pixel(36, 23), cell);
}

TEST(CardPhotoTest, DecodesAtTheNeededSizeAndRefusesWhatItCannotRead) {
  QTemporaryDir folder;
  const QString path = writeStripedPicture(folder, QSize(720, 1280));
  EXPECT_EQ(readCardPhoto(path, QSize(360, 640)).size(), QSize(360, 640));
  // A wider picture is cropped about its centre.
  EXPECT_EQ(readCardPhoto(path, QSize(640, 360)).size(), QSize(640, 360));
  QString error;
  EXPECT_TRUE(readCardPhoto(folder.filePath(QStringLiteral("missing.png")), QSize(360, 640), &error)
                  .isNull());
  EXPECT_FALSE(error.isEmpty());
  QFile junk(folder.filePath(QStringLiteral("junk.png")));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("not a picture at all");
  junk.close();
  // The error pointer may be left out. The name ends in .png, but the content decides.
  EXPECT_TRUE(readCardPhoto(junk.fileName(), QSize(360, 640)).isNull());
}

TEST(CardPhotoTest, HugePictureIsRefusedBeforeDecoding) {
  // A PNG header claiming 30000 × 30000 pixels: decoding it whole would need 3.6 GB.
  QTemporaryDir folder;
  QImage small(1, 1, QImage::Format_RGB32);
  small.fill(Qt::red);
  QByteArray bytes;
  {
    // The buffer writes into bytes, so it must be gone before they are patched.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    small.save(&buffer, "PNG");
  }
  // Width and height live at bytes 16 to 23, inside the header chunk (type and data at 12 to
  // 28) whose checksum follows at 29.
  const quint32 side = 30000;
  // PNG numbers have their highest byte first: 30000 is 0x7530, so the four bytes are 00 00 75 30.
  for (int i = 0; i < 4; ++i) {
    bytes[16 + i] = static_cast<char>((side >> (24 - 8 * i)) & 0xFF);
    bytes[20 + i] = static_cast<char>((side >> (24 - 8 * i)) & 0xFF);
  }
  // Seventeen bytes are four of type and thirteen of header data. With the old checksum a reader
  // could reject the header as damaged before looking at the size.
  const quint32 checksum = pngChunkChecksum(bytes.mid(12, 17));
  for (int i = 0; i < 4; ++i) bytes[29 + i] = static_cast<char>((checksum >> (24 - 8 * i)) & 0xFF);
  QFile file(folder.filePath(QStringLiteral("huge.png")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  file.close();
  QString error;
  EXPECT_TRUE(readCardPhoto(file.fileName(), QSize(1080, 1920), &error).isNull());
  // The exact message matters: the pixel data still belongs to a 1 × 1 picture, so a failed decode
  // would give a null image too.
  EXPECT_EQ(error, QStringLiteral("the picture is too large"));
}

}  // namespace
}  // namespace nolvex
