/*
 * Draws a row of five small controls on a rounded pill and fades the whole of it as one. The row
 * owns the fade: setShown() retargets it and starts the frame ticks, frame() repaints on each tick
 * and stops them once the fade rests, and opacity() reads the value for the current time. The
 * controls paint themselves as child widgets, so each asks the row for that same opacity. The grid
 * control gets its look in the constructor; the others wait for a call to setLook().
 */
#include "widgets/home/HeroClockControls.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "core/cells/Container.h"
#include "core/motion/MotionCells.h"
#include "theme/AppTheme.h"
#include "theme/ColorMath.h"
#include "theme/ThemeColors.h"

namespace nolvex {
namespace {

namespace S = HeroClockStyle;

}  // namespace

// The row is still being constructed when it makes its controls, and its fade does not exist yet,
// so the reference may only be stored here, not used.
HeroClockAction::HeroClockAction(Container& container, HeroClockControls& row, QWidget* parent)
    : QToolButton(parent), container_(container), row_(row) {
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  setFont(clockFont(AppTheme::displayFamily(), S::kActionLabel));
}

void HeroClockAction::setLook(const QString& label, const QString& icon, bool lit, bool outlined,
                              const QString& tooltip) {
  // Icons share one size, so swapping one icon for another needs no new layout; a new label, or a
  // change between text and icon, does.
  const bool resized = label != text() || icon.isEmpty() != icon_.isEmpty();
  setText(label);
  icon_ = icon;
  lit_ = lit;
  outlined_ = outlined;
  setToolTip(tooltip);
  setAccessibleName(label.isEmpty() ? tooltip : label);
  if (resized) updateGeometry();
  update();
}

QSize HeroClockAction::sizeHint() const {
  if (!icon_.isEmpty()) {
    return QSize(static_cast<int>(S::kIconSize + 2 * S::kIconPadX),
                 static_cast<int>(S::kIconSize + 2 * S::kIconPadY));
  }
  const QFontMetricsF metrics(font());
  return QSize(static_cast<int>(std::ceil(metrics.horizontalAdvance(text()) + 2 * S::kActionPadX)),
               static_cast<int>(std::ceil(metrics.height() + 2 * S::kActionPadY)));
}

void HeroClockAction::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPainter painter(this);
  // A parent's painter opacity does not reach its children, so the row's value is applied here
  // again.
  painter.setOpacity(row_.opacity());
  painter.setRenderHint(QPainter::Antialiasing);
  if (underMouse() || isDown()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlphaF(colors.text, S::kActionHoverAlpha));
    painter.drawRoundedRect(QRectF(rect()), S::kActionRadius, S::kActionRadius);
  }
  if (!icon_.isEmpty()) {
    const QColor color =
        lit_ ? QColor::fromRgba(colors.accent) : withAlphaF(colors.text, S::kIconIdleAlpha);
    paintClockIcon(painter, icon_,
                   QPointF((width() - S::kIconSize) / 2, (height() - S::kIconSize) / 2),
                   S::kIconSize, color, outlined_);
    return;
  }
  painter.setFont(font());
  painter.setPen(withAlphaF(colors.text, S::kActionLabelAlpha));
  painter.drawText(QRectF(rect()), Qt::AlignCenter, text());
}

HeroClockControls::HeroClockControls(Container& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      style_(new HeroClockAction(container, *this, this)),
      hours_(new HeroClockAction(container, *this, this)),
      sound_(new HeroClockAction(container, *this, this)),
      pin_(new HeroClockAction(container, *this, this)),
      grid_(new HeroClockAction(container, *this, this)) {
  setObjectName(QStringLiteral("HeroClockControls"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(static_cast<int>(S::kRowPadX), static_cast<int>(S::kRowPadY),
                          static_cast<int>(S::kRowPadX), static_cast<int>(S::kRowPadY));
  row->setSpacing(0);
  // Room for a divider after each text control; the row paints the lines there.
  const int divider = static_cast<int>(S::kDividerWidth + 2 * S::kDividerMargin);
  row->addWidget(style_);
  row->addSpacing(divider);
  row->addWidget(hours_);
  row->addSpacing(divider);
  row->addWidget(sound_);
  row->addWidget(pin_);
  row->addWidget(grid_);
  grid_->setLook(QString(), QStringLiteral("grid_view"), false, false,
                 QStringLiteral("Show hero widgets"));
  // The row starts hidden, and this attribute also covers its child controls, so none of them
  // takes a press until setShown(true).
  setAttribute(Qt::WA_TransparentForMouseEvents);
  frames_ = container_.read(frameTickerProvider)
                ->subscribe([this](const FrameTick&) { frame(); }, {}, this);
}

double HeroClockControls::opacity() const {
  return fade_.valueAt(container_.read(frameTickerProvider)->now());
}

void HeroClockControls::setShown(bool shown) {
  // A repeated call must not restart a fade that is already under way.
  if (shown == shown_) return;
  shown_ = shown;
  // Input switches at the start of the fade, not at its end, so a row fading out no longer takes
  // presses.
  setAttribute(Qt::WA_TransparentForMouseEvents, !shown);
  const FrameTime now = container_.read(frameTickerProvider)->now();
  fade_.retarget(shown ? 1 : 0, now,
                 motionSpan(container_.read(motionEnabledProvider),
                            std::chrono::duration_cast<FrameTime>(S::kRowFade)),
                 QEasingCurve::Linear);
  // Started after the retarget, because frame() stops the ticks as soon as the fade reports no
  // movement.
  frames_.start();
  update();
}

void HeroClockControls::frame() {
  // Repaints the child controls along with the pill, and comes before the check so that the
  // resting value is painted too.
  update();
  if (!fade_.movingAt(container_.read(frameTickerProvider)->now())) frames_.stop();
}

void HeroClockControls::paintEvent(QPaintEvent*) {
  const double opacity = this->opacity();
  if (opacity <= 0) return;
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  const bool light = !colors.isDark();
  QPainter painter(this);
  painter.setOpacity(opacity);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF pill(rect());
  const double radius = std::min(S::kRowRadius, pill.height() / 2);
  if (backdrop_) {
    paintClockFrost(painter, pill, radius, S::kRowBlurSigma, backdrop_(),
                    QTransform::fromTranslate(x(), y()));
  }
  painter.setBrush(light ? withAlphaF(0xFFFFFFFF, S::kRowFillAlphaLight)
                         : withAlphaF(0xFF000000, S::kRowFillAlphaDark));
  painter.setPen(QPen(light ? withAlphaF(colors.border, S::kRowBorderAlphaLight)
                            : withAlphaF(0xFFFFFFFF, S::kRowBorderAlphaDark),
                      S::kRowBorder));
  painter.drawRoundedRect(pill.adjusted(0.4, 0.4, -0.4, -0.4), radius, radius);
  const QColor line = light ? withAlphaF(colors.border, S::kDividerAlpha)
                            : withAlphaF(0xFFFFFFFF, S::kDividerAlpha);
  for (const auto& [before, after] : {std::pair{style_, hours_}, std::pair{hours_, sound_}}) {
    // QRect::right() is the last pixel inside, hence the + 1. With a control from 12 to 51 and the
    // next starting at 69, the line is centred on (52 + 69) / 2 = 60.5.
    const double x = (before->geometry().right() + 1 + after->geometry().left()) / 2.0;
    painter.fillRect(QRectF(x - S::kDividerWidth / 2, height() / 2.0 - S::kDividerHeight / 2,
                            S::kDividerWidth, S::kDividerHeight),
                     line);
  }
}

}  // namespace nolvex
