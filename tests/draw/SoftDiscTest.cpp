#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <thread>
#include <vector>

#include "support/ImageDifference.h"
#include "utils/draw/SoftShapes.h"
#include "widgets/common/draw/GaussianBlur.h"

namespace nolvex {
namespace {

TEST(SoftDiscTest, CoverageFollowsTheBlurredDisc) {
  struct Case {
    double radius, sigma, distance, expected, tolerance;
  };
  const Case cases[] = {
      {100, 0, 50, 1.0, 0},                      // sharp inside
      {100, 0, 101, 0.0, 0},                     // sharp outside
      {100, 2, 0, 1.0, 1e-3},                    // deep inside a slightly blurred disc
      {100, 2, 100, 0.5, 0.02},                  // the rim of a big disc sits at one half
      {100, 2, 120, 0.0, 1e-3},                  // far outside
      {10, 100, 0, 1 - std::exp(-0.005), 2e-3},  // a small disc under a wide blur
      {50, 31, 0, 1 - std::exp(-2500.0 / 1922), 2e-3},  // a glow: σ 0.62 × radius
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(softDiscCoverage(c.radius, c.sigma, c.distance), c.expected, c.tolerance)
        << c.radius << " " << c.sigma << " " << c.distance;
  }
}

// A wide blur dims the disc's middle too: the gradient must match a true blur of the disc, not
// only its rim.
TEST(SoftDiscTest, SoftCircleMatchesATrueBlurAtAnySigma) {
  const QColor color(230, 160, 180, 200);
  for (const double sigma : {15.0, 31.0, 45.0}) {
    QImage soft(320, 320, QImage::Format_ARGB32_Premultiplied);
    soft.fill(Qt::transparent);
    {
      QPainter painter(&soft);
      painter.setRenderHint(QPainter::Antialiasing);
      fillSoftCircle(painter, QPointF(160, 160), 50, color, sigma);
    }
    QImage blurred(320, 320, QImage::Format_ARGB32_Premultiplied);
    blurred.fill(Qt::transparent);
    {
      QPainter painter(&blurred);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setPen(Qt::NoPen);
      painter.setBrush(Qt::white);
      painter.drawEllipse(QPointF(160, 160), 50, 50);
    }
    gaussianBlurCoverage(blurred, sigma, color);
    EXPECT_LE(largestChannelDifference(soft, blurred), 4) << sigma;
  }
}

// Discs of one blur share keep its profile between draws: a disc drawn after many others, some
// of whose shares land on the same kept entry, looks exactly as on a thread that never drew one.
TEST(SoftDiscTest, AKeptProfileDrawsTheSameDiscAsAFreshOne) {
  struct Case {
    double radius, sigma;
  };
  const Case cases[] = {{6, 4}, {9.5, 4}, {20, 31}, {3.2, 7.5}, {40, 12}};
  const auto draw = [](const Case& c) {
    QImage image(120, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    fillSoftCircle(painter, {60, 60}, c.radius, QColor(120, 220, 255, 210), c.sigma);
    return image;
  };
  std::vector<QImage> fresh;
  std::thread([&] {
    for (const Case& c : cases) fresh.push_back(draw(c));
  }).join();
  // Two hundred other shares first, then every case twice.
  for (int i = 1; i <= 200; ++i) draw({10, 3 + 0.37 * i});
  for (int round = 0; round < 2; ++round) {
    for (size_t i = 0; i < std::size(cases); ++i) {
      EXPECT_EQ(largestChannelDifference(draw(cases[i]), fresh[i]), 0)
          << cases[i].radius << " " << cases[i].sigma << " round " << round;
    }
  }
}

}  // namespace
}  // namespace nolvex
