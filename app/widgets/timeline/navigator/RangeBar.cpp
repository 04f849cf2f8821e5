/*
 * Draws the range bar and turns mouse input on it into viewport changes. A press only records its
 * position and the grip under it; moving far enough from there starts a drag, and a release
 * without a drag centres the view. Positions are computed afresh from the viewport, the clock and
 * the drag state, so a change in the viewport, clock or theme needs just a repaint.
 */
#include "widgets/timeline/navigator/RangeBar.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "core/Clock.h"
#include "core/cells/Container.h"
#include "state/timeline/TimelineClock.h"
#include "state/timeline/TimelineViewportNotifier.h"
#include "theme/ColorMath.h"
#include "theme/ThemeColors.h"
#include "widgets/common/TooltipFilter.h"
#include "widgets/timeline/navigator/NavigatorStyle.h"

namespace nolvex {
namespace {

constexpr double kTrackAlpha = 0.06;
constexpr double kNowLineWidth = 2;
constexpr double kNowLineAlpha = 0.8;
constexpr double kWindowAlpha = 0.18;
constexpr double kWindowActiveAlpha = 0.3;
constexpr double kWindowBorderAlpha = 0.35;
constexpr double kGripMarkWidth = 2;
constexpr double kGripMarkAlpha = 0.7;
constexpr double kGripMarkRadius = 1;

}  // namespace

RangeBar::RangeBar(Container& container, QWidget* parent)
    : QWidget(parent), container_(container), style_(&NavigatorStyle::forPreset(false)) {
  // Without tracking, moves arrive only while a button is held, and the hover cursor would not
  // change.
  setMouseTracking(true);
  const auto repaint = [this](const auto&) { update(); };
  container_.listen(timelineViewportProvider, this, repaint);
  container_.listen(timelineClockProvider, this, repaint);
  container_.listen(themeColorsProvider, this, repaint);
}

void RangeBar::setStyle(const NavigatorStyle& style) {
  style_ = &style;
  update();
}

// Until the timeline clock has delivered a value, the time is read straight from the clock.
Instant RangeBar::now() const {
  const auto& clock = container_.read(timelineClockProvider);
  return instantFrom(clock.hasValue() ? clock.value() : container_.read(clockProvider)->now());
}

// During a drag the range must not follow the viewport, or each move would change the scale that
// the next one is measured in.
NavigatorRange RangeBar::shownRange() const {
  if (drag_.frozenRange()) return *drag_.frozenRange();
  return navigatorRange(container_.read(timelineViewportProvider).state(), now());
}

// Combines the possibly frozen range with the live viewport, so the box moves during a drag while
// the bar's scale stands still.
RangeWindow RangeBar::windowBox() const {
  return rangeWindow(shownRange(), container_.read(timelineViewportProvider).state(), width(),
                     style_->minWindowWidth);
}

// The start grip is tested first. For a box from 40 to 62 with grips 7 wide, x from 40 up to 47 is
// the start, 47 to 55 the body, and above 55 the end.
std::optional<RangeGrip> RangeBar::gripAt(double x) const {
  const RangeWindow box = windowBox();
  if (x < box.left || x > box.right) return std::nullopt;
  if (x < box.left + style_->gripWidth) return RangeGrip::start;
  if (x > box.right - style_->gripWidth) return RangeGrip::end;
  return RangeGrip::body;
}

void RangeBar::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  const NavigatorRange range = shownRange();
  const RangeWindow box = windowBox();
  const double w = width();
  const double h = height();
  const double radius = NavigatorStyle::kCornerRadius;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(Qt::NoPen);
  painter.setBrush(withAlphaF(colors.text, kTrackAlpha));
  painter.drawRoundedRect(QRectF(0, 0, w, h), radius, radius);

  const double nowX = rangeXFor(range, now(), w);
  painter.fillRect(QRectF(nowX - kNowLineWidth / 2, 0, kNowLineWidth, h),
                   withAlphaF(colors.accent, kNowLineAlpha));

  const QRectF windowRect(box.left, 0, box.right - box.left, h);
  painter.setPen(QPen(withAlphaF(colors.text, kWindowBorderAlpha), 1));
  painter.setBrush(withAlphaF(colors.text, drag_.active() ? kWindowActiveAlpha : kWindowAlpha));
  // The half-pixel inset keeps the 1 px border inside the box, where it is not cut off at the
  // bar's edges.
  painter.drawRoundedRect(windowRect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);

  painter.setPen(Qt::NoPen);
  painter.setBrush(withAlphaF(colors.text, kGripMarkAlpha));
  const double markTop = (h - style_->gripMarkHeight) / 2;
  for (const double gripLeft : {box.left, box.right - style_->gripWidth}) {
    // Centres the mark in its grip: a 2 px mark in a 7 px grip starts 2.5 px in.
    const double markLeft = gripLeft + (style_->gripWidth - kGripMarkWidth) / 2;
    painter.drawRoundedRect(QRectF(markLeft, markTop, kGripMarkWidth, style_->gripMarkHeight),
                            kGripMarkRadius, kGripMarkRadius);
  }
}

void RangeBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  pressX_ = event->position().x();
  lastX_ = *pressX_;
  // The grip is fixed at the press, since the pointer may have left it by the time the drag
  // starts. It is empty outside the box, and such a press never becomes a drag.
  pressGrip_ = gripAt(*pressX_);
}

void RangeBar::mouseMoveEvent(QMouseEvent* event) {
  const double x = event->position().x();
  if (!pressX_) {
    const std::optional<RangeGrip> grip = gripAt(x);
    setCursor(!grip                      ? Qt::ArrowCursor
              : *grip == RangeGrip::body ? Qt::OpenHandCursor
                                         : Qt::SizeHorCursor);
    return;
  }
  if (!drag_.active()) {
    if (!pressGrip_ || std::abs(x - *pressX_) < QApplication::startDragDistance()) return;
    // The range is read before the drag is active, so the one on screen is the one that gets
    // frozen.
    drag_.begin(*pressGrip_, shownRange(), container_.read(timelineViewportProvider).state());
  }
  // On the first step lastX_ is still the press position, so the distance covered before the drag
  // began is applied too.
  drag_.update(x - lastX_, width(), container_.read(timelineViewportProvider));
  lastX_ = x;
  update();
}

void RangeBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressX_) return;
  if (drag_.active()) {
    drag_.end();
  } else if (width() > 0) {
    const Instant at = rangeTimeAt(shownRange(), event->position().x(), width());
    container_.read(timelineViewportProvider).centerOn(at);
  }
  pressX_.reset();
  pressGrip_.reset();
  update();
}

bool RangeBar::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  auto* help = static_cast<QHelpEvent*>(event);
  // The hint belongs to the box alone; elsewhere on the bar an open tooltip is hidden.
  if (gripAt(help->pos().x())) {
    Tooltips::showText(this, help->globalPos(),
                       QStringLiteral("Drag to move · drag an end to show more or less"));
  } else {
    Tooltips::hideText();
  }
  return true;
}

}  // namespace nolvex
