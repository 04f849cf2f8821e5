/*
 * Lays out the range bar, the zoom slider and two zoom buttons in one row and paints the panel
 * behind them. The buttons step the zoom through the shared viewport notifier, which the bar and
 * slider also listen to, so they need no direct link to each other. A style change is handed to
 * the children and followed by a new layout.
 */
#include "widgets/timeline/navigator/TimelineNavigator.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/cells/Container.h"
#include "state/timeline/TimelineViewportNotifier.h"
#include "theme/ColorMath.h"
#include "theme/ThemeColors.h"
#include "widgets/timeline/InkIconButton.h"
#include "widgets/timeline/navigator/NavigatorStyle.h"
#include "widgets/timeline/navigator/RangeBar.h"
#include "widgets/timeline/navigator/ZoomSlider.h"

namespace nolvex {
namespace {

// Room around a zoom button's icon.
constexpr double kZoomButtonInset = 2;

// The glyph starts at the desktop preset's icon size, 13, giving an ink radius of 6.5 + 2 = 8.5.
// This matches the style_ set in the constructor, so setStyle can skip that preset.
InkIconButton* zoomButton(const QString& glyph, const QString& tip, QWidget* parent) {
  auto* button = new InkIconButton(glyph, 13, 13 / 2.0 + kZoomButtonInset, parent);
  button->setToolTip(tip);
  return button;
}

}  // namespace

TimelineNavigator::TimelineNavigator(Container& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      style_(&NavigatorStyle::forPreset(false)),
      rangeBar_(new RangeBar(container, this)),
      slider_(new ZoomSlider(container, this)),
      zoomOut_(zoomButton(QStringLiteral("remove"), QStringLiteral("Show more time"), this)),
      zoomIn_(zoomButton(QStringLiteral("add"), QStringLiteral("Show less time, closer"), this)) {
  connect(zoomOut_, &QAbstractButton::clicked, this,
          [this] { container_.read(timelineViewportProvider).zoomOutStep(); });
  connect(zoomIn_, &QAbstractButton::clicked, this,
          [this] { container_.read(timelineViewportProvider).zoomInStep(); });
  container_.listen(themeColorsProvider, this, [this](const auto&) {
    refreshColors();
    update();
  });
  // Colours the buttons at the start; the listener above handles later theme changes.
  refreshColors();
}

void TimelineNavigator::setStyle(const NavigatorStyle& style) {
  // Comparing addresses is enough because forPreset returns one of two static objects.
  if (&style == style_) return;
  style_ = &style;
  rangeBar_->setStyle(style);
  slider_->setStyle(style);
  for (InkIconButton* button : {zoomOut_, zoomIn_}) {
    button->setGlyphSize(style.zoomIconSize);
    button->setInkRadius(style.zoomIconSize / 2 + kZoomButtonInset);
  }
  // A new style may come without a change of size, so the layout is run by hand. It ignores its
  // event, which makes null fine here, and it reads a button's width, so the buttons are restyled
  // first.
  resizeEvent(nullptr);
  update();
}

void TimelineNavigator::refreshColors() {
  const QColor muted = QColor::fromRgba(container_.read(themeColorsProvider).state().textMuted);
  zoomOut_->setColor(muted);
  zoomIn_->setColor(muted);
}

void TimelineNavigator::resizeEvent(QResizeEvent*) {
  const NavigatorStyle& s = *style_;
  const double innerWidth = std::max(width() - 2 * s.insetX, 0.0);
  const double innerHeight = std::max(height() - 2 * s.insetY, 0.0);
  // The slider group takes 42% of the inner width up to its maximum. On a desktop strip 600 px
  // wide, the inner width is 584, the group min(240, 245.28) = 240 and the bar 584 - 10 - 240 =
  // 334.
  const double group = std::min(s.sliderMaxWidth, NavigatorStyle::kSliderShare * innerWidth);
  const double bar = std::max(innerWidth - NavigatorStyle::kRowGap - group, 0.0);
  rangeBar_->setGeometry(QRectF(s.insetX, s.insetY, bar, innerHeight).toRect());
  // The zoom buttons may stand taller than the row; they are centred on it.
  const double groupLeft = s.insetX + bar + NavigatorStyle::kRowGap;
  const double middle = height() / 2.0;
  // One width serves both buttons, which are always given the same glyph size and ink radius.
  const double button = zoomOut_->width();
  zoomOut_->move(static_cast<int>(groupLeft), static_cast<int>(std::lround(middle - button / 2)));
  zoomIn_->move(static_cast<int>(groupLeft + group - button),
                static_cast<int>(std::lround(middle - button / 2)));
  // The slider fills what the buttons leave of the group, and shrinks to nothing rather than to a
  // negative width.
  slider_->setGeometry(
      QRectF(groupLeft + button, s.insetY, std::max(group - 2 * button, 0.0), innerHeight)
          .toRect());
}

void TimelineNavigator::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPainter painter(this);
  painter.fillRect(rect(), withAlphaF(colors.surface, NavigatorStyle::kPanelAlpha));
  painter.fillRect(QRectF(0, 0, width(), 1), QColor::fromRgba(colors.hairline));
}

}  // namespace nolvex
