#pragma once
// The collection table's small action: an icon glyph and an optional short label, both in one
// colour (the accent for "Column", "Formula", "Form" and "New row"), with a faint hover tint.

#include <QPushButton>
#include <QRgb>

namespace nolvex {

class CollectionSmallAction final : public QPushButton {
  Q_OBJECT

 public:
  // icon is the glyph's ligature name in the bundled icon font; an empty label draws the icon
  // alone (give it a tooltip).
  CollectionSmallAction(const QString& icon, const QString& label, QRgb color,
                        QWidget* parent = nullptr);

  const QString& icon() const { return icon_; }
  QRgb color() const { return color_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString icon_;
  QRgb color_;
};

}  // namespace nolvex
