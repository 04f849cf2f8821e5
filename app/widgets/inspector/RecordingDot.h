#pragma once
// The small dot beside a running recording: it pulses on the frame ticker while shown, and stands
// still at full opacity while motion is off.

#include <QRgb>
#include <QWidget>

#include "core/motion/FrameTicker.h"

namespace nolvex {

class Container;

class RecordingDot final : public QWidget {
  Q_OBJECT

 public:
  RecordingDot(Container& container, QRgb colour, QWidget* parent = nullptr);

  void setColour(QRgb colour);
  double opacity() const { return opacity_; }
  bool isPulsing() const { return pulse_.isRunning(); }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void follow();

  Container& container_;
  QRgb colour_;
  double opacity_ = 1.0;
  FrameSubscription pulse_;
};

}  // namespace nolvex
