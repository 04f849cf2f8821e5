/*
 * Turns a stroke width into a whole brush size that can be stepped or slid, and reports each
 * change as a double. The stepper calls the callback directly; openSlider gives the same callback
 * to a new slider that starts at the stepper's current value. In the slider, moved brings the kept
 * size, the preview dot and the number up to date and then reports. The slider reports through the
 * callback alone and does not touch the stepper.
 */
#include "widgets/toolbar/InkSize.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "theme/ThemeColors.h"
#include "widgets/common/toolbar/AbovePopover.h"
#include "widgets/toolbar/StepperTool.h"
#include "widgets/toolbar/ToolbarStyle.h"

namespace nolvex {
namespace {

// These bounds are shared by the stepper, sizeOf and the slider, so changing them here keeps all
// three in agreement.
constexpr int kInkSizeMin = 1;
constexpr int kInkSizeMax = 9;

}  // namespace

InkSizeStepper::InkSizeStepper(Container& container, double strokeWidth,
                               std::function<void(double)> setStrokeWidth, QWidget* parent)
    : QWidget(parent), container_(container), setStrokeWidth_(std::move(setStrokeWidth)) {
  setObjectName(QStringLiteral("InkSizeStepper"));
  auto* line = new QHBoxLayout(this);
  line->setContentsMargins(0, 0, 0, 0);
  stepper_ = new StepperTool(
      container, sizeOf(strokeWidth),
      {kInkSizeMin, kInkSizeMax, 1, QString::fromUtf8("Brush size — hold to slide"),
       QStringLiteral("Thinner"), QStringLiteral("Thicker")},
      [this](int size) {
        if (setStrokeWidth_) setStrokeWidth_(static_cast<double>(size));
      },
      [this] { openSlider(); }, this);
  line->addWidget(stepper_);
}

int InkSizeStepper::sizeOf(double strokeWidth) {
  // NaN and both infinities give the smallest size, as they cannot be rounded to a whole number.
  if (!std::isfinite(strokeWidth)) return kInkSizeMin;
  // The inner clamp keeps the value within what lround can return, and the outer one applies the
  // size range. So 4.6 gives 5, 0.2 rounds to 0 and gives 1, and 1e12 is first cut to 1e6 and
  // gives 9.
  return static_cast<int>(std::clamp<double>(std::lround(std::clamp(strokeWidth, -1e6, 1e6)),
                                             kInkSizeMin, kInkSizeMax));
}

void InkSizeStepper::openSlider() {
  // The popover is anchored to the stepper's number, not to the whole stepper.
  showAbovePopover(container_, stepper_->number(),
                   new InkSizeSlider(container_, stepper_->value(), setStrokeWidth_),
                   ToolbarStyle::kSizeSliderHeight);
}

InkSizePreview::InkSizePreview(Container& container, int size, QWidget* parent)
    : QWidget(parent), container_(container), size_(size) {
  setFixedSize(ToolbarStyle::kSizePreviewPx, ToolbarStyle::kSizePreviewPx);
}

void InkSizePreview::setSize(int size) {
  if (size == size_) return;
  size_ = size;
  update();
}

void InkSizePreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgba(container_.read(themeColorsProvider).state().text));
  const double d = diameter();
  painter.drawEllipse(QRectF((width() - d) / 2, (height() - d) / 2, d, d));
}

InkSizeSlider::InkSizeSlider(Container& container, int size, std::function<void(double)> onChange,
                             QWidget* parent)
    : QWidget(parent),
      onChange_(std::move(onChange)),
      size_(std::clamp(size, kInkSizeMin, kInkSizeMax)) {
  setObjectName(QStringLiteral("InkSizeSlider"));
  setFixedWidth(ToolbarStyle::kSizeSliderWidth);
  auto* column = new QVBoxLayout(this);
  const int pad = ToolbarStyle::kPopoverMargin;
  column->setContentsMargins(pad, pad, pad, pad);
  column->setSpacing(0);
  preview_ = new InkSizePreview(container, size_, this);
  column->addWidget(preview_, 0, Qt::AlignHCenter);
  column->addSpacing(ToolbarStyle::kSizePreviewGap);
  slider_ = new QSlider(Qt::Vertical, this);
  slider_->setRange(kInkSizeMin, kInkSizeMax);
  // Both steps are 1, so neither the arrow keys nor the page keys skip a size.
  slider_->setSingleStep(1);
  slider_->setPageStep(1);
  slider_->setValue(size_);
  column->addWidget(slider_, 1, Qt::AlignHCenter);
  number_ = new QLabel(QString::number(size_), this);
  number_->setTextFormat(Qt::PlainText);
  number_->setAlignment(Qt::AlignCenter);
  QFont f = number_->font();
  f.setPixelSize(ToolbarStyle::kStepperNumberPx);
  number_->setFont(f);
  QPalette p = number_->palette();
  p.setColor(QPalette::WindowText, QColor::fromRgba(container.read(themeColorsProvider).state().text));
  number_->setPalette(p);
  column->addWidget(number_);
  // Connected after the range and the value are set, so placing the handle at the starting size
  // does not report a change.
  connect(slider_, &QSlider::valueChanged, this, [this](int value) { moved(value); });
}

void InkSizeSlider::moved(int value) {
  size_ = std::clamp(value, kInkSizeMin, kInkSizeMax);
  // Dot and number are updated before the callback runs, so they follow the handle even when there
  // is no callback or it throws.
  preview_->setSize(size_);
  number_->setText(QString::number(size_));
  if (!onChange_) return;
  // Qt does not support exceptions leaving a slot, so a failure to apply the size is printed here
  // and the slider keeps the new size.
  try {
    onChange_(static_cast<double>(size_));
  } catch (const std::exception& error) {
    printDiagnostic(QStringLiteral("could not apply a brush size"), QString::fromUtf8(error.what()));
  }
}

}  // namespace nolvex
