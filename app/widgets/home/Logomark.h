#pragma once
// The wordmark in the top bar, in the pack's wordmark colour or the colour set's focus colour.

#include <QWidget>

namespace nolvex {

class Container;

class Logomark final : public QWidget {
  Q_OBJECT

 public:
  // The wordmark picture's aspect ratio (1941 by 290).
  static constexpr double kAspect = 1941.0 / 290.0;

  Logomark(Container& container, double size, QWidget* parent = nullptr);

  void setMarkSize(double size);
  QColor tint() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Container& container_;
  double size_;
};

}  // namespace nolvex
