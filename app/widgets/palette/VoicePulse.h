#pragma once
// The microphone badge of voice capture: a tinted circle that breathes on the frame ticker while
// active, and stands still while inactive or while motion is off.

#include <QRgb>
#include <QWidget>

#include "core/motion/FrameTicker.h"

namespace nolvex {

class Container;

class VoicePulse final : public QWidget {
  Q_OBJECT

 public:
  VoicePulse(Container& container, QRgb colour, QWidget* parent = nullptr);

  void setActive(bool active);
  bool isActive() const { return active_; }
  bool isPulsing() const { return pulse_.isRunning(); }
  double scale() const { return scale_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void follow();

  Container& container_;
  QRgb colour_;
  bool active_ = false;
  double scale_ = 1.0;
  FrameSubscription pulse_;
};

}  // namespace nolvex
