#pragma once
// A small round icon button on the collapsed canvas card, with a plain tooltip.

#include <QAbstractButton>
#include <QRgb>

namespace nolvex {

class Container;

class CanvasCardButton final : public QAbstractButton {
  Q_OBJECT

 public:
  CanvasCardButton(Container& container, QWidget* parent);

  // The glyph's name in the icon font, its colour and the tooltip.
  void setLook(const QString& icon, QRgb color, const QString& tooltip);
  const QString& icon() const { return icon_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Container& container_;
  QString icon_;
  QRgb color_ = 0;
};

}  // namespace nolvex
