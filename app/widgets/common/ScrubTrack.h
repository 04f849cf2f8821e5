#pragma once
// A thin seek bar: shows how far playback has come and, given a seek callback, lets the user tap
// or drag to another point.

#include <QWidget>
#include <functional>

namespace nolvex {

class Container;

class ScrubTrack final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 16;
  static constexpr int kRailHeight = 3;
  static constexpr int kKnobSize = 8;
  static constexpr double kRailOpacity = 0.24;

  // fraction: the position from 0 to 1; onSeek (may be empty) receives the fraction picked.
  ScrubTrack(Container& container, double fraction, std::function<void(double)> onSeek,
             QWidget* parent = nullptr);

  // Shows fraction; repaints only when it differs from the one shown.
  void setFraction(double fraction);
  double fraction() const { return fraction_; }
  // An empty callback makes the bar show the position only.
  void setOnSeek(std::function<void(double)> onSeek);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // The knob's left edge on a strip of the width, keeping the knob inside it at both ends.
  static double knobLeft(double width, double fraction);
  // The fraction picked at x on a strip of the width, clamped to 0..1.
  static double fractionAt(double x, double width);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void seekTo(double x);

  Container& container_;
  double fraction_ = 0;
  std::function<void(double)> onSeek_;
  bool dragging_ = false;
};

}  // namespace nolvex
