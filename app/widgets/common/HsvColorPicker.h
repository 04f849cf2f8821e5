#pragma once
// A colour picker: a saturation-and-value area as high as it is wide, and a hue slider under it.
// Every change by the user is reported at once.

#include <QColor>
#include <QWidget>

namespace nolvex {

class HsvColorPicker final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHueHeight = 14;
  static constexpr int kGap = 10;
  static constexpr int kKnobRadius = 7;

  explicit HsvColorPicker(QColor start, QWidget* parent = nullptr);

  QColor color() const;
  void setColor(const QColor& color);
  // The area and the slider for the present width.
  QRect areaRect() const;
  QRect hueRect() const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 signals:
  void colorChanged(QColor color);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  enum class Drag { none, area, hue };
  void dragTo(QPointF at);

  // Hue in [0, 1), saturation and value in [0, 1]: kept apart so that a grey keeps its hue.
  double hue_ = 0;
  double saturation_ = 0;
  double value_ = 0;
  Drag drag_ = Drag::none;
};

}  // namespace nolvex
