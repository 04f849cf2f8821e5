#pragma once
// A small progress spinner: an arc turning on the frame ticker while shown; with motion off it
// stands still.

#include <QRgb>
#include <QWidget>

#include "core/motion/FrameTicker.h"

namespace nolvex {

class Container;

class BusySpinner final : public QWidget {
  Q_OBJECT

 public:
  // A stroke of 0 scales with the side.
  BusySpinner(Container& container, int side, QRgb colour, QWidget* parent = nullptr,
              double stroke = 0);

  bool isTurning() const { return turn_.isRunning(); }
  QSize sizeHint() const override { return {side_, side_}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void follow();

  Container& container_;
  int side_;
  QRgb colour_;
  double stroke_;
  double angle_ = 0;
  FrameSubscription turn_;
};

}  // namespace nolvex
