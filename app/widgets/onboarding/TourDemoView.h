#pragma once
// The looping painted demo on a tour card: 3.6 s at 30 frames a second on the frame ticker, or a
// still frame while motion is off. Decoration only: no input, no focus, no accessible node.

#include <QImage>
#include <QWidget>

#include "core/motion/FrameTicker.h"
#include "widgets/onboarding/TourDemo.h"

namespace nolvex {

class Container;

class TourDemoView final : public QWidget {
  Q_OBJECT

 public:
  TourDemoView(Container& container, TourDemo demo, int height, QWidget* parent = nullptr);

  TourDemo demo() const { return demo_; }
  // The loop position of the frame shown, 0 to 1 (1 excluded).
  double progress() const { return progress_; }
  bool isLooping() const { return loop_.isRunning(); }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // Starts the loop from its beginning, or shows the still frame while motion is off.
  void followMotion();

  Container& container_;
  TourDemo demo_;
  double progress_ = 0;
  FrameSubscription loop_;
  QImage frame_;
};

}  // namespace nolvex
