/*
 * Holds the shown colour as HSV and maps between it and positions on the disc and the track. A
 * press decides which of the two is being dragged, and touch turns that position and the later
 * ones into picked colours for onChange_. Picking leaves hsv_ as it is: the marker and thumb move
 * only when the caller passes a colour back through setColour.
 */
#include "widgets/common/ColorWheel.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/Diagnostics.h"

namespace nolvex {
namespace {

// The sweep's colours: the pure hues 0, 30 … 360 degrees.
constexpr int kWheelHueStops = 13;
constexpr double kWheelShadowAlpha = 0.35;
constexpr double kWheelMarkerShadow = 8;
constexpr double kWheelMarkerRing = 7;
constexpr double kWheelMarkerRingWidth = 2.5;
constexpr double kWheelMarkerDot = 5.5;
constexpr double kWheelBarHeight = 10;
constexpr double kWheelBarRadius = 5;
// Three discs drawn over one another, largest first: they leave a 1-pixel shadow rim and a
// 2.5-pixel white ring around the colour.
constexpr double kWheelThumbShadow = 9;
constexpr double kWheelThumbRing = 8;
constexpr double kWheelThumbDot = 5.5;
// Equal to the ring's radius, so at either end of the track the white ring just touches the edge.
constexpr double kWheelThumbInset = 8;

double wheelClampUnit(double v) {
  return std::clamp(v, 0.0, 1.0);
}

QColor wheelShadowColour() {
  QColor shadow(Qt::black);
  shadow.setAlphaF(kWheelShadowAlpha);
  return shadow;
}

void fillWheelCircle(QPainter& painter, QPointF centre, double radius, const QBrush& brush) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(brush);
  painter.drawEllipse(centre, radius, radius);
}

}  // namespace

WheelHsv WheelHsv::of(QRgb colour) {
  float h = 0, s = 0, v = 0, a = 0;
  QColor::fromRgba(colour).getHsvF(&h, &s, &v, &a);
  // An achromatic colour has no hue; it reads as 0.
  return {h < 0 ? 0.0 : h * 360.0, s, v, a};
}

// A hue of 360 or more wraps, so 390 reads as 30. The other parts are clamped, because Qt answers
// a value outside 0..1 with an invalid colour.
QRgb WheelHsv::rgba() const {
  const double h = std::fmod(hue, 360.0) / 360.0;
  return QColor::fromHsvF(static_cast<float>(h), static_cast<float>(wheelClampUnit(saturation)),
                          static_cast<float>(wheelClampUnit(value)), static_cast<float>(wheelClampUnit(alpha)))
      .rgba();
}

ColorWheel::ColorWheel(QRgb colour, std::function<void(QRgb)> onChange, int side, QWidget* parent)
    : QWidget(parent), onChange_(std::move(onChange)), side_(side), hsv_(WheelHsv::of(colour)) {
  setObjectName(QStringLiteral("ColorWheel"));
  setMinimumSize(side_, side_ + kTrackGap + kTrackHeight);
}

// Does not call onChange_, so a caller can pass a picked colour straight back without starting a
// loop.
void ColorWheel::setColour(QRgb colour) {
  const WheelHsv next = WheelHsv::of(colour);
  if (next == hsv_) return;
  hsv_ = next;
  update();
}

// The disc is centred at the top while the track takes the full width: in a widget 300 wide with a
// side of 200, the disc starts at x = 50.
QRect ColorWheel::discRect() const {
  return {(width() - side_) / 2, 0, side_, side_};
}

QRect ColorWheel::trackRect() const {
  return {0, side_ + kTrackGap, width(), kTrackHeight};
}

QSize ColorWheel::sizeHint() const {
  return {side_, side_ + kTrackGap + kTrackHeight};
}

// In a 100 by 100 square, (50, 75) lies 25 below the centre: saturation 25 / 50 = 0.5 and hue 90.
// Beyond the rim the saturation stays at 1 while the hue still follows the pointer.
QRgb ColorWheel::pickOnDisc(const WheelHsv& current, QPointF pos, QSizeF square) {
  const QPointF d = pos - QPointF(square.width() / 2, square.height() / 2);
  const double half = std::min(square.width(), square.height()) / 2;
  WheelHsv next = current;
  next.saturation = half > 0 ? wheelClampUnit(std::hypot(d.x(), d.y()) / half) : 0;
  const double degrees = std::atan2(d.y(), d.x()) * 180.0 / std::numbers::pi;
  // atan2 gives -180..180; straight up is -90 and becomes 270.
  next.hue = std::fmod(degrees + 360.0, 360.0);
  return next.rgba();
}

QRgb ColorWheel::pickOnTrack(const WheelHsv& current, double x, double width) {
  WheelHsv next = current;
  // On a track 200 wide, x = 50 gives 0.25; positions past the ends give 0 or 1, and an empty
  // track gives 0.
  next.value = width > 0 ? wheelClampUnit(x / width) : 0;
  return next.rgba();
}

double ColorWheel::thumbCentre(double value, double width) {
  // On so narrow a track the clamp's bounds would meet or cross, so the thumb stays in the middle.
  // On a track 200 wide, a value of 0.01 would sit at 2 and is moved to 8.
  if (width <= 2 * kWheelThumbInset) return width / 2;
  return std::clamp(value * width, kWheelThumbInset, width - kWheelThumbInset);
}

// Undoes pickOnDisc: hue 90 and saturation 0.5 in a 100 by 100 square give (50, 75) again.
QPointF ColorWheel::markerCentre(const WheelHsv& hsv, QSizeF square) {
  const double r = std::min(square.width(), square.height()) / 2;
  const double radians = hsv.hue * std::numbers::pi / 180.0;
  return QPointF(square.width() / 2, square.height() / 2) +
         QPointF(std::cos(radians), std::sin(radians)) * hsv.saturation * r;
}

// Goes by drag_ and not by where the pointer is, so a drag begun on the disc keeps picking there
// after it has left the disc.
void ColorWheel::touch(QPointF at) {
  QRgb picked = 0;
  if (drag_ == Drag::disc) {
    const QRect disc = discRect();
    picked = pickOnDisc(hsv_, at - disc.topLeft(), disc.size());
  } else if (drag_ == Drag::track) {
    picked = pickOnTrack(hsv_, at.x() - trackRect().left(), trackRect().width());
  } else {
    return;
  }
  if (!onChange_) return;
  // Caught here so that a callback's std::exception does not pass through Qt's event delivery.
  try {
    onChange_(picked);
  } catch (const std::exception& error) {
    printDiagnostic(QStringLiteral("could not apply a picked colour"), QString::fromUtf8(error.what()));
  }
}

void ColorWheel::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPointF at = event->position();
  // Tests the whole square, so a press in a corner outside the circle also picks, at full
  // saturation.
  if (discRect().contains(at.toPoint())) {
    drag_ = Drag::disc;
  } else if (trackRect().contains(at.toPoint())) {
    drag_ = Drag::track;
  } else {
    drag_ = Drag::none;
  }
  touch(at);
}

void ColorWheel::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() & Qt::LeftButton) touch(event->position());
}

void ColorWheel::mouseReleaseEvent(QMouseEvent*) {
  drag_ = Drag::none;
}

void ColorWheel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintDisc(painter);
  paintTrack(painter);
}

// Builds the colours from three layers: the pure hues, a white fade for the saturation and a black
// veil for the value.
void ColorWheel::paintDisc(QPainter& painter) const {
  const QRectF disc = discRect();
  const QPointF centre = disc.center();
  const double r = std::min(disc.width(), disc.height()) / 2;
  // The hue grows clockwise on screen; the conical gradient turns the other way, so its stops run
  // backwards from a full turn.
  QConicalGradient sweep(centre, 0);
  // Stop 3 is hue 90 at position 0.75, which the gradient places straight down, just where
  // pickOnDisc reads 90. The first and last stops are both red, which closes the circle without a
  // seam.
  for (int i = 0; i < kWheelHueStops; ++i) {
    const double share = static_cast<double>(i) / (kWheelHueStops - 1);
    const QColor hue = QColor::fromHsvF(static_cast<float>(std::fmod(share, 1.0)), 1, 1);
    sweep.setColorAt(1.0 - share, hue);
  }
  fillWheelCircle(painter, centre, r, sweep);
  QRadialGradient fade(centre, r);
  fade.setColorAt(0, QColor(255, 255, 255, 255));
  fade.setColorAt(1, QColor(255, 255, 255, 0));
  fillWheelCircle(painter, centre, r, fade);
  // Black at an alpha of 1 - value scales the colours beneath by value: at 0.7 the veil has 0.3.
  if (hsv_.value < 1) {
    QColor dark(Qt::black);
    dark.setAlphaF(static_cast<float>(1 - hsv_.value));
    fillWheelCircle(painter, centre, r, dark);
  }
  const QPointF marker = disc.topLeft() + markerCentre(hsv_, disc.size());
  fillWheelCircle(painter, marker, kWheelMarkerShadow, wheelShadowColour());
  painter.setPen(QPen(Qt::white, kWheelMarkerRingWidth));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(marker, kWheelMarkerRing, kWheelMarkerRing);
  fillWheelCircle(painter, marker, kWheelMarkerDot, QColor::fromRgba(hsv_.rgba()));
}

void ColorWheel::paintTrack(QPainter& painter) const {
  const QRectF track = trackRect();
  const double w = track.width();
  const QRectF bar(track.left(), track.center().y() - kWheelBarHeight / 2, w, kWheelBarHeight);
  // The ramp ends in the current hue and saturation at full value, opaque, so it shows what each
  // position would pick.
  WheelHsv bright = hsv_;
  bright.value = 1;
  bright.alpha = 1;
  QLinearGradient ramp(bar.topLeft(), bar.topRight());
  ramp.setColorAt(0, Qt::black);
  ramp.setColorAt(1, QColor::fromRgba(bright.rgba()));
  painter.setPen(Qt::NoPen);
  painter.setBrush(ramp);
  painter.drawRoundedRect(bar, kWheelBarRadius, kWheelBarRadius);
  const QPointF thumb(track.left() + thumbCentre(hsv_.value, w), track.center().y());
  fillWheelCircle(painter, thumb, kWheelThumbShadow, wheelShadowColour());
  fillWheelCircle(painter, thumb, kWheelThumbRing, Qt::white);
  fillWheelCircle(painter, thumb, kWheelThumbDot, QColor::fromRgba(hsv_.rgba()));
}

}  // namespace nolvex
