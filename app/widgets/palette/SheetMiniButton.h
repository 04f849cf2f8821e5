#pragma once
// The small outlined pill button of the quick sheets' rows ("Today", "Schedule", "Bring back"):
// its label in one colour, the border in the same colour at 45 %.

#include <QAbstractButton>
#include <QRgb>

namespace nolvex {

class SheetMiniButton final : public QAbstractButton {
  Q_OBJECT

 public:
  SheetMiniButton(const QString& label, QRgb color, QWidget* parent = nullptr);

  QRgb color() const { return color_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont labelFont() const;

  QRgb color_;
};

}  // namespace nolvex
