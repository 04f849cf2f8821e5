#pragma once
// A flat icon button of the timeline's side controls: one icon glyph, with a round ink under the
// pointer and while pressed.

#include <QAbstractButton>
#include <QColor>

namespace nolvex {

class InkIconButton final : public QAbstractButton {
  Q_OBJECT

 public:
  // inkRadius is the radius of the round response; the button is its diameter square.
  InkIconButton(const QString& glyph, double iconSize, double inkRadius, QWidget* parent = nullptr);

  void setGlyph(const QString& glyph);
  void setColor(const QColor& color);
  void setGlyphSize(double size);
  void setInkRadius(double radius);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QString glyph_;
  double iconSize_;
  double inkRadius_;
  QColor color_;
  bool hovered_ = false;
};

}  // namespace nolvex
