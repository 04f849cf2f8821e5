#pragma once
// One grade of the adaptive review sheet: its label centred in bold in the grade's colour, on a
// 12 % tint of that colour with a 45 % border.

#include <QAbstractButton>
#include <QRgb>

namespace nolvex {

class AdaptiveGradeButton final : public QAbstractButton {
  Q_OBJECT

 public:
  AdaptiveGradeButton(const QString& label, QRgb color, QWidget* parent = nullptr);

  QRgb color() const { return color_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont labelFont() const;

  QRgb color_;
};

}  // namespace nolvex
