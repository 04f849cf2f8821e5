/*
 * Lays out and paints a wrapping row of chips and a centred row of pills. In each widget one
 * function works out the rectangles and the painting uses the same ones; for the chips the height
 * told to the layout comes from there too, so it matches what is drawn. The pills are moved from
 * outside through setShift, whose stored start and progress set both their widths and their
 * opacity.
 */
#include "widgets/onboarding/TourCardParts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "theme/ColorMath.h"
#include "widgets/common/LiftedText.h"

namespace nolvex {
namespace {

constexpr double kChipGap = 6;
constexpr double kChipPadX = 8;
constexpr double kChipHeight = 22;
constexpr double kChipRadius = 6;
constexpr double kChipFillAlpha = 0.12;
constexpr double kChipEdgeAlpha = 0.3;
constexpr int kChipTextSize = 11;

constexpr double kDotHeight = 6;
constexpr double kDotWidth = 6;
constexpr double kDotActiveWidth = 18;
constexpr double kDotSpacing = 3;  // on either side of each pill
constexpr double kDotIdleAlpha = 0.3;

QFont chipFont() {
  QFont font;
  setLiftedPixelSize(font, kChipTextSize);
  font.setWeight(QFont::DemiBold);
  return font;
}

}  // namespace

KeyChips::KeyChips(QStringList labels, QRgb text, QRgb accent, QWidget* parent)
    : QWidget(parent), labels_(std::move(labels)), text_(text), accent_(accent) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

// Places chips left to right and starts a new row when one would cross `width`. Chips of 90, 90
// and 50 in a width of 200 start at 0 and 96, and the third, which would end at 242, goes to x 0,
// y 28. The test for x > 0 lets a chip wider than the row stay first in its row instead of leaving
// an empty one above.
std::vector<QRectF> KeyChips::chipRects(int width) const {
  const QFontMetricsF metrics(chipFont());
  std::vector<QRectF> rects;
  double x = 0;
  double y = 0;
  for (const QString& label : labels_) {
    const double w = std::ceil(metrics.horizontalAdvance(label)) + 2 * kChipPadX;
    if (x > 0 && x + w > width) {
      x = 0;
      y += kChipHeight + kChipGap;
    }
    rects.emplace_back(x, y, w, kChipHeight);
    x += w + kChipGap;
  }
  return rects;
}

int KeyChips::heightForWidth(int width) const {
  const auto rects = chipRects(width);
  // The last chip is on the lowest row, so its bottom is the full height: 22 for one row, 50 for
  // two.
  return rects.empty() ? 0 : static_cast<int>(std::ceil(rects.back().bottom()));
}

QSize KeyChips::sizeHint() const { return {320, heightForWidth(320)}; }

void KeyChips::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setFont(chipFont());
  const auto rects = chipRects(width());
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const QRectF box = rects[i].adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(withAlphaF(accent_, kChipEdgeAlpha), 1));
    painter.setBrush(withAlphaF(accent_, kChipFillAlpha));
    painter.drawRoundedRect(box, kChipRadius, kChipRadius);
    painter.setPen(QColor::fromRgba(text_));
    painter.drawText(rects[i], Qt::AlignCenter, labels_[static_cast<qsizetype>(i)]);
  }
}

// Starting from its own pill at progress 1, the row is at rest until setShift is called.
TourDots::TourDots(int active, int count, QRgb colour, QWidget* parent)
    : QWidget(parent), active_(active), count_(count), colour_(colour), from_(active) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(static_cast<int>(kDotHeight));
}

// An unchanged state returns early, so a caller may set it every frame without causing repaints.
void TourDots::setShift(int from, double progress) {
  progress = std::clamp(progress, 0.0, 1.0);
  if (from == from_ && progress == progress_) return;
  from_ = from;
  progress_ = progress;
  update();
}

namespace {

// How far pill i is the active one, between the look it comes from and its own.
double activeness(int i, int from, int active, double progress) {
  // At progress 0.25 the pill left behind counts 0.75, the active one 0.25 and the others 0. If
  // both are the same pill the parts add up to 1 and it stays lit throughout.
  return (i == from ? 1 - progress : 0) + (i == active ? progress : 0);
}

}  // namespace

// While both pills are in the row their shares add up to 1, so the total stays the same, 108 for 8
// pills, and the row does not shift sideways as the long pill passes on.
std::vector<QRectF> TourDots::pillRects() const {
  std::vector<double> widths;
  double total = 0;
  for (int i = 0; i < count_; ++i) {
    widths.push_back(kDotWidth +
                     (kDotActiveWidth - kDotWidth) * activeness(i, from_, active_, progress_));
    total += widths.back() + 2 * kDotSpacing;
  }
  double x = (width() - total) / 2;
  std::vector<QRectF> rects;
  for (double w : widths) {
    rects.emplace_back(x + kDotSpacing, 0, w, kDotHeight);
    x += w + 2 * kDotSpacing;
  }
  return rects;
}

QSize TourDots::sizeHint() const {
  return {static_cast<int>(kDotActiveWidth + count_ * (kDotWidth + 2 * kDotSpacing)),
          static_cast<int>(kDotHeight)};
}

void TourDots::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const auto rects = pillRects();
  for (int i = 0; i < count_; ++i) {
    const double lit = activeness(i, from_, active_, progress_);
    // Opacity runs from 0.3 for an idle pill to 1 for the active one; halfway through a shift both
    // are at 0.65.
    painter.setBrush(withAlphaF(colour_, kDotIdleAlpha + (1 - kDotIdleAlpha) * lit));
    painter.drawRoundedRect(rects[static_cast<std::size_t>(i)], kDotHeight / 2, kDotHeight / 2);
  }
}

}  // namespace nolvex
