/*
 * Lets the user pick a colour from a square of saturation and value above a strip of hues. The
 * three numbers hue_, saturation_ and value_ are the whole state: setColor and dragTo write them,
 * paintEvent and color() read them. A left press chooses the square or the strip, and moves keep
 * going to that one until a release.
 */
#include "widgets/common/HsvColorPicker.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace nolvex {

namespace {

constexpr int kHsvPickerDefaultWidth = 240;
constexpr double kHsvAreaRadius = 8;
constexpr int kHsvHueStops = 6;

double clampHsvUnit(double value) { return std::clamp(value, 0.0, 1.0); }

}  // namespace

HsvColorPicker::HsvColorPicker(QColor start, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("HsvColorPicker"));
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  setCursor(Qt::CrossCursor);
  setColor(start);
}

QColor HsvColorPicker::color() const {
  return QColor::fromHsvF(static_cast<float>(hue_), static_cast<float>(saturation_),
                          static_cast<float>(value_));
}

void HsvColorPicker::setColor(const QColor& color) {
  const QColor hsv = color.toHsv();
  // A grey has no hue and reports -1; keeping the previous one leaves the square and the hue knob
  // where they were.
  if (hsv.hsvHueF() >= 0) hue_ = hsv.hsvHueF();
  saturation_ = hsv.hsvSaturationF();
  value_ = hsv.valueF();
  update();
}

QRect HsvColorPicker::areaRect() const { return QRect(0, 0, width(), width()); }

QRect HsvColorPicker::hueRect() const {
  return QRect(0, width() + kGap, width(), kHueHeight);
}

int HsvColorPicker::heightForWidth(int width) const { return width + kGap + kHueHeight; }

QSize HsvColorPicker::sizeHint() const {
  return QSize(kHsvPickerDefaultWidth, heightForWidth(kHsvPickerDefaultWidth));
}

void HsvColorPicker::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF area = areaRect();
  QPainterPath clip;
  clip.addRoundedRect(area, kHsvAreaRadius, kHsvAreaRadius);
  painter.save();
  painter.setClipPath(clip);
  // Three layers make the square: the pure hue, white fading out to the right, then black growing
  // downwards. Black comes last so that the bottom edge is black throughout. For red at the
  // centre, 255,0,0 becomes about 255,128,128 and then 128,64,64, which is saturation 0.5 and
  // value 0.5.
  painter.fillRect(area, QColor::fromHsvF(static_cast<float>(hue_), 1.0F, 1.0F));
  QLinearGradient white(area.topLeft(), area.topRight());
  white.setColorAt(0, Qt::white);
  white.setColorAt(1, QColor(255, 255, 255, 0));
  painter.fillRect(area, white);
  QLinearGradient black(area.topLeft(), area.bottomLeft());
  black.setColorAt(0, QColor(0, 0, 0, 0));
  black.setColorAt(1, Qt::black);
  painter.fillRect(area, black);
  painter.restore();

  const QRectF hue = hueRect();
  QLinearGradient hues(hue.topLeft(), hue.topRight());
  for (int i = 0; i <= kHsvHueStops; ++i) {
    const double at = static_cast<double>(i) / kHsvHueStops;
    // Stops at every sixth of the turn suffice, since between two of them only one colour channel
    // changes, and does so linearly.
    hues.setColorAt(at, QColor::fromHsvF(static_cast<float>(std::min(at, 0.9999)), 1.0F, 1.0F));
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(hues);
  painter.drawRoundedRect(hue, hue.height() / 2, hue.height() / 2);

  const auto knob = [&painter](QPointF centre, const QColor& fill) {
    painter.setBrush(fill);
    painter.setPen(QPen(Qt::white, 2));
    painter.drawEllipse(centre, kKnobRadius, kKnobRadius);
    painter.setPen(QPen(QColor(0, 0, 0, 90), 1));
    painter.setBrush(Qt::NoBrush);
    // The thin dark ring outside the white one keeps the knob visible on pale colours.
    painter.drawEllipse(centre, kKnobRadius + 1, kKnobRadius + 1);
  };
  // Value grows upwards while y grows downwards: in a 240 px square, saturation 0.25 and value
  // 0.75 put the knob at 60,60.
  knob(QPointF(area.left() + saturation_ * area.width(), area.top() + (1 - value_) * area.height()),
       color());
  knob(QPointF(hue.left() + hue_ * hue.width(), hue.center().y()),
       QColor::fromHsvF(static_cast<float>(hue_), 1.0F, 1.0F));
}

void HsvColorPicker::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPointF at = event->position();
  if (areaRect().contains(at.toPoint())) {
    // The strip's target is taller by the knob radius above and below, as the knob may stick out
    // of it.
    drag_ = Drag::area;
  } else if (hueRect().adjusted(0, -kKnobRadius, 0, kKnobRadius).contains(at.toPoint())) {
    drag_ = Drag::hue;
  } else {
    return;
  }
  dragTo(at);
}

void HsvColorPicker::mouseMoveEvent(QMouseEvent* event) {
  // A press outside both parts leaves drag_ at none, so moving on from there changes nothing.
  if (drag_ != Drag::none) dragTo(event->position());
}

void HsvColorPicker::mouseReleaseEvent(QMouseEvent*) { drag_ = Drag::none; }

void HsvColorPicker::dragTo(QPointF at) {
  const QRectF area = areaRect();
  if (drag_ == Drag::area && area.width() > 0) {
    // Clamped because a drag may leave the widget: a pointer beyond the right edge holds
    // saturation at 1.
    saturation_ = clampHsvUnit((at.x() - area.left()) / area.width());
    value_ = 1 - clampHsvUnit((at.y() - area.top()) / area.height());
  } else if (drag_ == Drag::hue && width() > 0) {
    // The right end is the left end's red again; it stays just below a full turn.
    hue_ = std::min(clampHsvUnit(at.x() / width()), 0.9999);
  } else {
    return;
  }
  update();
  // Sent for user input alone; setColor does not emit, so a listener may set a colour in reply
  // without a loop.
  emit colorChanged(color());
}

}  // namespace nolvex
