/*
 * Draws and lays out the coat dialog's swatches and option rows. The swatch row works out how many
 * swatches fit a width, and both its height and its placing rest on that one count, so they agree.
 * The option row uses one set of rectangles for painting and for finding the option under the
 * mouse. Neither the swatches nor the options change their own selection on a click: the owner is
 * told and then sets it.
 */
#include "widgets/hero/BunnyCoatControls.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "widgets/common/LiftedText.h"
#include "widgets/hero/HeroBunnyStyle.h"

namespace nolvex {

namespace BunnyLook = HeroBunnyStyle;

namespace {

// Shared by sizeHint and paintEvent, so the row's height is measured with the font it is drawn in.
QFont segmentFont() {
  QFont font;
  setLiftedPixelSize(font, BunnyLook::kSegmentTextPx);
  font.setWeight(QFont::DemiBold);
  return font;
}

}  // namespace

CoatSwatch::CoatSwatch(const QString& name, QRgb colour, QWidget* parent)
    : QAbstractButton(parent), colour_(colour) {
  setObjectName(name);
  setToolTip(name);
  setAccessibleName(name);
  setCursor(Qt::PointingHandCursor);
  setFixedSize(sizeHint());
}

QSize CoatSwatch::sizeHint() const {
  return {BunnyLook::kPresetSide, BunnyLook::kPresetSide};
}

void CoatSwatch::setMarked(bool marked) {
  if (marked == marked_) return;
  marked_ = marked;
  update();
}

void CoatSwatch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double border = marked_ ? BunnyLook::kPresetMarkedBorder : BunnyLook::kPresetBorder;
  painter.setPen(
      QPen(QColor::fromRgba(marked_ ? BunnyLook::kInk : BunnyLook::kPresetFaintInk), border));
  painter.setBrush(QColor::fromRgba(colour_));
  // The pen is centred on the outline, so moving in by half the border keeps the whole stroke
  // inside the widget, whichever border is in use.
  painter.drawEllipse(QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2));
}

CoatSwatchRow::CoatSwatchRow(QWidget* parent) : QWidget(parent) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

// The row takes ownership as Qt parent. Positions are set in resizeEvent; this only asks the
// layout to measure again.
void CoatSwatchRow::addSwatch(CoatSwatch* swatch) {
  swatch->setParent(this);
  swatches_.append(swatch);
  updateGeometry();
}

// A row of n swatches has n - 1 gaps, so one gap is added to the width before dividing by swatch
// plus gap. At least 1, which keeps the divisions by this count valid at a tiny width.
int CoatSwatchRow::perRow(int width) const {
  return std::max(
      1, (width + BunnyLook::kPresetGap) / (BunnyLook::kPresetSide + BunnyLook::kPresetGap));
}

int CoatSwatchRow::heightForWidth(int width) const {
  const auto count = static_cast<int>(swatches_.size());
  if (count == 0) return 0;
  // Rounds up: seven swatches at three to a row give (7 + 3 - 1) / 3 = 3 rows.
  const int rows = (count + perRow(width) - 1) / perRow(width);
  return rows * BunnyLook::kPresetSide + (rows - 1) * BunnyLook::kPresetGap;
}

QSize CoatSwatchRow::sizeHint() const {
  const auto count = static_cast<int>(swatches_.size());
  const int width =
      count * (BunnyLook::kPresetSide + BunnyLook::kPresetGap) - BunnyLook::kPresetGap;
  return {std::max(0, width), BunnyLook::kPresetSide};
}

QSize CoatSwatchRow::minimumSizeHint() const {
  return {BunnyLook::kPresetSide, BunnyLook::kPresetSide};
}

void CoatSwatchRow::resizeEvent(QResizeEvent*) {
  const int each = perRow(width());
  const auto count = static_cast<int>(swatches_.size());
  for (int i = 0; i < count; ++i) {
    const int row = i / each;
    // The last row may be short and is centred by its own width: with seven swatches at three to a
    // row, row 2 holds min(3, 7 - 6) = 1.
    const int inRow = std::min(each, count - row * each);
    const int rowWidth =
        inRow * (BunnyLook::kPresetSide + BunnyLook::kPresetGap) - BunnyLook::kPresetGap;
    const int column = i % each;
    swatches_[i]->move(
        (width() - rowWidth) / 2 + column * (BunnyLook::kPresetSide + BunnyLook::kPresetGap),
        row * (BunnyLook::kPresetSide + BunnyLook::kPresetGap));
  }
}

CoatSegments::CoatSegments(QStringList labels, std::function<void(int)> onTap, QWidget* parent)
    : QWidget(parent), labels_(std::move(labels)), onTap_(std::move(onTap)) {
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize CoatSegments::sizeHint() const {
  const double text = QFontMetricsF(segmentFont()).height();
  return {100, static_cast<int>(std::ceil(text + 2 * BunnyLook::kSegmentPadY))};
}

void CoatSegments::setCurrent(int index) {
  if (index == current_) return;
  current_ = index;
  update();
}

// Splits the width evenly and takes a gap off both sides of each share, so neighbours stand two
// gaps apart. The max avoids dividing by zero when there are no labels.
QRectF CoatSegments::optionRect(int index) const {
  const double share = static_cast<double>(width()) / std::max<qsizetype>(1, labels_.size());
  return {index * share + BunnyLook::kSegmentGap, 0, share - 2 * BunnyLook::kSegmentGap,
          static_cast<double>(height())};
}

void CoatSegments::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  painter.setFont(segmentFont());
  const double inset = BunnyLook::kSegmentBorder / 2;
  for (int i = 0; i < labels_.size(); ++i) {
    const QRectF box = optionRect(i);
    const bool on = i == current_;
    painter.setPen(QPen(QColor::fromRgba(BunnyLook::kInk), BunnyLook::kSegmentBorder));
    painter.setBrush(on ? QBrush(QColor::fromRgba(BunnyLook::kInk)) : QBrush(Qt::NoBrush));
    painter.drawRoundedRect(box.adjusted(inset, inset, -inset, -inset), BunnyLook::kSegmentRadius,
                            BunnyLook::kSegmentRadius);
    painter.setPen(QColor::fromRgba(on ? BunnyLook::kCoatFill : BunnyLook::kInk));
    painter.drawText(box, Qt::AlignCenter, labels_[i]);
  }
}

// Only reports the index; the filled option stays as it was until the owner calls setCurrent. A
// release in the gap between options does nothing.
void CoatSegments::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  for (int i = 0; i < labels_.size(); ++i) {
    if (optionRect(i).contains(event->position())) {
      if (onTap_) onTap_(i);
      return;
    }
  }
}

}  // namespace nolvex
