#pragma once
// A top-bar pill button with a text label, sized to the bar's height.

#include <QAbstractButton>

namespace nolvex {

class Container;

class BarButton final : public QAbstractButton {
  Q_OBJECT

 public:
  BarButton(Container& container, const QString& label, QWidget* parent = nullptr);

  // The pill's height for a top bar of this height: 8 less, held between 22 and 34.
  static int pillHeightFor(double topBarHeight);
  void setBarHeight(double topBarHeight);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  Container& container_;
  int pillHeight_;
  bool hovered_ = false;
};

}  // namespace nolvex
