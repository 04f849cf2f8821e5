#pragma once
// A coloured backdrop for the dashboard harnesses that offers its own picture, blurred at each
// glass surface's σ, to the tiles' glass.

#include <QImage>
#include <QWidget>
#include <utility>
#include <vector>

#include "widgets/hero/HeroGlassSource.h"

namespace nolvex {

class HeroSheetBackdrop final : public QWidget, public HeroGlassSource {
 public:
  // The σ values the surfaces on it ask for.
  explicit HeroSheetBackdrop(std::vector<double> sigmas);

  const QImage* blurredBehind(double sigma) const override;
  QPointF offsetOf(const QWidget* surface) const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void paintBackdrop(QPainter& painter) const;

  std::vector<double> sigmas_;
  std::vector<std::pair<double, QImage>> blurred_;
};

}  // namespace nolvex
