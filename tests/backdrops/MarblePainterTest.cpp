/*
 * Tests the painter that hands the marble's values to a shader, and the CPU formula behind the
 * picture. Where only the calls matter, a recording shader keeps the uniforms and filled areas for
 * comparison. Other tests compute real images on the CPU and judge them by properties such as
 * greyness, smoothness or standing still. The last one covers the gradient drawn in the marble's
 * place.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <memory>
#include <vector>

#include "widgets/hero/MarblePainter.h"
#include "widgets/hero/MarbleShader.h"

namespace nolvex {
namespace {

// Keeps the calls in the order they came, so order is checked along with the values. It is held by
// shared_ptr, which lets a test read it after the temporary painter is gone.
class RecordingMarbleShader final : public MarbleShader {
 public:
  void setFloat(int index, float value) override { set.emplace_back(index, value); }
  void fill(QPainter&, const QRectF& area) override { fills.push_back(area); }

  std::vector<std::pair<int, float>> set;
  std::vector<QRectF> fills;
};

QImage paintMarble(const MarblePainter& painter, QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has undefined contents, so it is cleared before anything is blended onto it.
  image.fill(Qt::transparent);
  QPainter qp(&image);
  painter.paint(qp, QSizeF(size));
  return image;
}

TEST(MarblePainterTest, SetsTheFiveUniformsByIndexAndFillsTheArea) {
  for (bool mono : {true, false}) {
    auto shader = std::make_shared<RecordingMarbleShader>();
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter qp(&image);
    // The area comes from the size given to paint() and not from the 10 by 10 image. Indices 0 to
    // 4 are width, height, time, speed and mono, with mono passed as 1 or 0.
    MarblePainter(shader, 12.5, 0.6, mono).paint(qp, QSizeF(320, 180));
    const std::vector<std::pair<int, float>> expected{
        {0, 320.0f}, {1, 180.0f}, {2, 12.5f}, {3, 0.6f}, {4, mono ? 1.0f : 0.0f}};
    EXPECT_EQ(shader->set, expected);
    ASSERT_EQ(shader->fills.size(), 1u);
    EXPECT_EQ(shader->fills[0], QRectF(0, 0, 320, 180));
  }
}

// One side of zero is enough to stop, and it has to happen before the first uniform is set. The
// image itself is a valid target, so only the size can be the reason.
TEST(MarblePainterTest, AnEmptyAreaSetsNothingAndDrawsNothing) {
  for (QSizeF size : {QSizeF(0, 100), QSizeF(100, 0), QSizeF(0, 0)}) {
    auto shader = std::make_shared<RecordingMarbleShader>();
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter qp(&image);
    MarblePainter(shader, 1, 1, false).paint(qp, size);
    EXPECT_TRUE(shader->set.empty());
    EXPECT_TRUE(shader->fills.empty());
  }
}

TEST(MarblePainterTest, RepaintsOnlyWhenTimeSpeedMonoOrProgramChange) {
  auto shader = std::make_shared<RecordingMarbleShader>();
  const MarblePainter base(shader, 3, 1, false);
  EXPECT_FALSE(MarblePainter(shader, 3, 1, false).shouldRepaint(base));
  EXPECT_TRUE(MarblePainter(shader, 3.1, 1, false).shouldRepaint(base));
  EXPECT_TRUE(MarblePainter(shader, 3, 0.5, false).shouldRepaint(base));
  EXPECT_TRUE(MarblePainter(shader, 3, 1, true).shouldRepaint(base));
  // This shader is equal in content to the first, so it is the object that counts and not what it
  // holds.
  EXPECT_TRUE(
      MarblePainter(std::make_shared<RecordingMarbleShader>(), 3, 1, false).shouldRepaint(base));
}

TEST(MarbleFormulaTest, MonoIsGreyEverywhereAndColourIsNot) {
  const QSize size(160, 90);
  const QImage mono =
      paintMarble(MarblePainter(std::make_shared<CpuMarbleShader>(0.25), 7, 1, true), size);
  for (int y = 0; y < size.height(); ++y) {
    for (int x = 0; x < size.width(); ++x) {
      const QRgb p = mono.pixel(x, y);
      ASSERT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p)) << x << "," << y;
    }
  }
  const QImage colour =
      paintMarble(MarblePainter(std::make_shared<CpuMarbleShader>(0.25), 7, 1, false), size);
  // Every fifth pixel gives 32 by 18 samples. A single one with more blue than red is enough to
  // show that the colour version is not grey.
  int tinted = 0;
  for (int y = 0; y < size.height(); y += 5) {
    for (int x = 0; x < size.width(); x += 5)
      tinted += qBlue(colour.pixel(x, y)) > qRed(colour.pixel(x, y));
  }
  EXPECT_GT(tinted, 0);
}

TEST(MarbleFormulaTest, TheFlowScalesWithSpeedAndStandsStillAtZero) {
  const QSize pixels(80, 45);
  // The formula works on an area of 1360 by 860 while only 80 by 45 pixels are computed, which
  // keeps the test quick.
  const auto frame = [&](float time, float speed) {
    return renderMarble({1360, 860, time, speed, 0}, pixels);
  };
  EXPECT_EQ(frame(1, 0), frame(50, 0));
  EXPECT_NE(frame(1, 1), frame(50, 1));
  // Time × speed is what moves it.
  EXPECT_EQ(frame(10, 2), frame(20, 1));
}

TEST(MarbleFormulaTest, ABlurSmoothsTheMarble) {
  // Adds up the steps between each pixel and its left neighbour, so a smoother picture gives a
  // smaller sum. Red alone will do, because mono makes the three channels equal.
  const auto variation = [](double blur) {
    auto shader = std::make_shared<CpuMarbleShader>();
    shader->setBlur(blur);
    const QImage image = paintMarble(MarblePainter(shader, 4, 1, true), QSize(480, 320));
    long total = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 1; x < image.width(); ++x)
        total += std::abs(qRed(image.pixel(x, y)) - qRed(image.pixel(x - 1, y)));
    }
    return total;
  };
  // The blur must take away more than a fifth: a sum of 1000 without it asks for less than 800
  // with it.
  EXPECT_LT(variation(18), variation(0) * 0.8);
}

TEST(MarblePainterTest, StandInGradientRunsCornerToCorner) {
  struct StandInCase {
    bool mono;
    QRgb topLeft;
    QRgb bottomRight;
  };
  for (const StandInCase& c :
       std::vector<StandInCase>{{false, 0xFF04060F, 0xFF0B1030}, {true, 0xFF050505, 0xFF1A1A1A}}) {
    QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
    QPainter qp(&image);
    paintMarbleStandIn(qp, QSizeF(300, 200), c.mono);
    // The painter has to finish before the pixels are read, so that all drawing has reached the
    // image.
    qp.end();
    // The middle of the last pixel lies half a pixel short of the corner, so its colour may fall
    // just short of the gradient's end; one step per channel covers that.
    const auto near = [](QRgb a, QRgb b) {
      return std::abs(qRed(a) - qRed(b)) <= 1 && std::abs(qGreen(a) - qGreen(b)) <= 1 &&
             std::abs(qBlue(a) - qBlue(b)) <= 1;
    };
    EXPECT_TRUE(near(image.pixel(0, 0), c.topLeft)) << std::hex << image.pixel(0, 0);
    EXPECT_TRUE(near(image.pixel(299, 199), c.bottomRight)) << std::hex << image.pixel(299, 199);
  }
}

}  // namespace
}  // namespace nolvex
