#pragma once
// A glyph of the icon font at a fixed size in a fixed colour, as a widget for popover layouts.

#include <QRgb>
#include <QWidget>

namespace nolvex {

class PopoverGlyph final : public QWidget {
  Q_OBJECT

 public:
  PopoverGlyph(const QString& icon, int size, QRgb colour, QWidget* parent = nullptr);

  void setGlyph(const QString& icon, QRgb colour);
  const QString& icon() const { return icon_; }
  QRgb colour() const { return colour_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString icon_;
  QRgb colour_;
};

}  // namespace nolvex
