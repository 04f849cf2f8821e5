#pragma once
// The sheen over a user's scene: two soft white glows circling the panel once every 14 seconds.

#include <QPointF>
#include <QWidget>
#include <array>

namespace nolvex {

// One glow of the sheen in the panel's own pixels.
struct ShimmerGlow {
  QPointF centre;
  double radius = 0;
  double opacity = 0;
};

class HeroShimmer final : public QWidget {
  Q_OBJECT

 public:
  explicit HeroShimmer(QWidget* parent = nullptr);

  double t() const { return t_; }
  // Repaints only when t changes.
  void setT(double t);

  // The two glows at t (0 … 1, one turn) over a box of that size.
  static std::array<ShimmerGlow, 2> glowsAt(double t, QSizeF size);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double t_ = 0;
};

}  // namespace nolvex
