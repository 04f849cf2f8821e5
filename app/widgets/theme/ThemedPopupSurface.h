#pragma once
// A popup panel dressed by the active pack: its popup picture or gradient, a still gradient in a
// light colour set, or slowly moving water in a dark one, clipped to a radius and bordered.

#include <QImage>
#include <QPainter>
#include <QVariantAnimation>
#include <QWidget>

#include "theme/TarpinColors.h"
#include "theme/ThemePack.h"

namespace nolvex {

class Container;

class ThemedPopupSurface final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kCycleMs = 70000;

  ThemedPopupSurface(Container& container, QWidget* child, double radius,
                     QWidget* parent = nullptr);

  // The water's phase, 0 to 1; it runs only while the surface is shown.
  double phase() const { return phase_; }
  bool isAnimating() const { return cycle_.state() == QAbstractAnimation::Running; }

  // Paints background and border for a surface of that rect; fillImage is the decoded popup
  // picture (null when the fill has none or it is not loaded).
  static void paintSurface(QPainter& painter, const QRectF& rect, double radius,
                           const SurfaceFill& fill, const TarpinColors& colors,
                           const QImage& fillImage, double phase);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void follow(const SurfaceFill& fill);

  Container& container_;
  double radius_;
  SurfaceFill fill_;
  QImage fillImage_;
  double phase_ = 0;
  QVariantAnimation cycle_;
};

}  // namespace nolvex
