#pragma once
// The themed chrome around a dashboard panel button's icon: the pack's button picture, or its
// gradient, or the base colour raised by the pack's button depth.

#include <QImage>
#include <QMargins>
#include <QPainter>
#include <QRectF>
#include <QRgb>
#include <QWidget>

#include "theme/ThemePack.h"

namespace nolvex {

class Container;
class ThemedIcon;

class ThemedButtonChrome final : public QWidget {
  Q_OBJECT

 public:
  // Without an icon the chrome is only a background for controls laid over it.
  ThemedButtonChrome(Container& container, ThemedIcon* icon, QRgb color, double radius,
                     QMargins padding, QWidget* parent = nullptr);

  void setRadius(double radius) {
    radius_ = radius;
    update();
  }
  // Paints the chrome's background over rect; fillImage is the pack's decoded button picture
  // (null when it has none or it is not loaded).
  static void paintChrome(QPainter& painter, const QRectF& rect, const ThemePack& pack, QRgb base,
                          double radius, const QImage& fillImage);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void follow(const ThemePack& pack);

  Container& container_;
  QRgb color_;
  double radius_;
  ThemePack pack_;
  QImage fillImage_;
};

}  // namespace nolvex
