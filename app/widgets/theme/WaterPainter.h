#pragma once
// The slow dark water behind popups: four soft blobs drifting over a near-black fill.

#include <QPainter>
#include <QSizeF>

namespace nolvex {

class WaterPainter {
 public:
  explicit WaterPainter(double t) : t_(t) {}

  double phase() const { return t_; }
  void paint(QPainter& painter, QSizeF size) const;
  // True when the phase differs; a NaN phase always differs.
  bool shouldRepaint(const WaterPainter& old) const { return !(old.t_ == t_); }

 private:
  double t_;  // the animation's value, 0 to 1
};

}  // namespace nolvex
