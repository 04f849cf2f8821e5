#pragma once
// The navigator's logarithmic zoom slider, with the Month, Week and Day marks under its track.

#include <QWidget>

namespace nolvex {

class Container;
struct NavigatorStyle;

class ZoomSlider final : public QWidget {
  Q_OBJECT

 public:
  explicit ZoomSlider(Container& container, QWidget* parent = nullptr);

  void setStyle(const NavigatorStyle& style);
  // The thumb's position, 0…1, for the current zoom.
  double thumbPosition() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  double topZoom() const;
  void zoomToX(double x);

  Container& container_;
  const NavigatorStyle* style_;
};

}  // namespace nolvex
