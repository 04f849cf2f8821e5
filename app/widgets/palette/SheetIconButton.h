#pragma once
// A bare icon glyph that acts as a button in the overview sheets (close, clear, reveal, remove),
// with its tooltip; a soft tint marks the pointer over it.

#include <QAbstractButton>
#include <QRgb>

namespace nolvex {

class SheetIconButton final : public QAbstractButton {
  Q_OBJECT

 public:
  SheetIconButton(const QString& glyph, QRgb color, int glyphPx, const QString& tooltip,
                  QWidget* parent = nullptr);

  const QString& glyph() const { return glyph_; }
  void setGlyph(const QString& glyph);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QString glyph_;
  QRgb color_;
  int glyphPx_;
  bool hovered_ = false;
};

}  // namespace nolvex
