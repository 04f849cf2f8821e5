#pragma once
// The small button of an alert card ("Open", "5 min", "15 min"): an icon glyph and a label in
// one colour, filled when highlighted.

#include <QAbstractButton>
#include <QRgb>

namespace nolvex {

class ActionChip final : public QAbstractButton {
  Q_OBJECT

 public:
  ActionChip(const QString& label, const QString& iconGlyph, QRgb color, bool highlighted,
             QWidget* parent = nullptr);

  void setColor(QRgb color);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont iconFont() const;

  QString iconGlyph_;
  QRgb color_;
  bool highlighted_;
};

}  // namespace nolvex
