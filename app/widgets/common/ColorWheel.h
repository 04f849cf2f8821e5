#pragma once
// A compact HSV colour picker: a disc whose angle picks the hue and whose distance from the centre
// picks the saturation, over a track that picks the value. It shows the colour it is given and
// reports every touch as a new colour; the caller stores it and shows it again.

#include <QRgb>
#include <QWidget>
#include <functional>

namespace nolvex {

// A colour in the HSV model: hue in degrees 0..360, saturation, value and alpha 0..1.
struct WheelHsv {
  double hue = 0;
  double saturation = 0;
  double value = 0;
  double alpha = 1;

  static WheelHsv of(QRgb colour);
  QRgb rgba() const;
  bool operator==(const WheelHsv&) const = default;
};

class ColorWheel final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kTrackGap = 12;
  static constexpr int kTrackHeight = 22;

  // side: the disc's square in logical pixels.
  ColorWheel(QRgb colour, std::function<void(QRgb)> onChange, int side, QWidget* parent = nullptr);

  // Shows colour; repaints only when its HSV form differs from the one shown.
  void setColour(QRgb colour);
  const WheelHsv& hsv() const { return hsv_; }
  int side() const { return side_; }
  QRect discRect() const;
  QRect trackRect() const;
  QSize sizeHint() const override;

  // The colour picked at pos inside a disc square of size square: hue clockwise from the right
  // (the y axis points down), saturation by the distance from the centre; alpha and value kept.
  static QRgb pickOnDisc(const WheelHsv& current, QPointF pos, QSizeF square);
  // The colour picked at x on a track of the width: only the value changes.
  static QRgb pickOnTrack(const WheelHsv& current, double x, double width);
  // Where the track's thumb sits for value on a track of the width.
  static double thumbCentre(double value, double width);
  // Where the disc's marker sits inside a square of size square.
  static QPointF markerCentre(const WheelHsv& hsv, QSizeF square);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  enum class Drag { none, disc, track };

  void touch(QPointF at);
  void paintDisc(QPainter& painter) const;
  void paintTrack(QPainter& painter) const;

  std::function<void(QRgb)> onChange_;
  int side_;
  WheelHsv hsv_;
  Drag drag_ = Drag::none;
};

}  // namespace nolvex
