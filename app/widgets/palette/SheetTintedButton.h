#pragma once
// The wide button of a quick sheet (a grade of the adaptive review, "Apply this order"): its label
// centred in bold in one colour, on a tint of that colour with a stronger border.

#include <QAbstractButton>
#include <QRgb>

namespace nolvex {

class SheetTintedButton final : public QAbstractButton {
  Q_OBJECT

 public:
  // The tint and border are the colour at these opacities.
  SheetTintedButton(const QString& label, QRgb color, double tintAlpha, double borderAlpha,
                    QWidget* parent = nullptr);

  QRgb color() const { return color_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont labelFont() const;

  QRgb color_;
  double tintAlpha_;
  double borderAlpha_;
};

}  // namespace nolvex
