#pragma once
// Text with equal-width figures: every digit stands in a cell as wide as the widest digit, so a
// ticking number never shifts the text around it. Qt offers no font feature switch for this.

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>
#include <QWidget>

class QPainter;

namespace nolvex {

class TabularFigures {
 public:
  explicit TabularFigures(const QFont& font);

  const QFont& font() const { return font_; }
  // The width of one digit cell.
  double digitCell() const { return digitCell_; }
  // The width of the text with its digits in cells.
  double advance(const QString& text) const;
  // Draws the text with the painter's pen, its baseline starting at origin; each digit is centred
  // in its cell.
  void draw(QPainter& painter, QPointF origin, const QString& text) const;

 private:
  QFont font_;
  double digitCell_;
};

// A one-line label drawn with equal-width figures in one colour.
class TabularLabel final : public QWidget {
  Q_OBJECT

 public:
  explicit TabularLabel(QWidget* parent = nullptr);

  const QString& text() const { return text_; }
  QColor color() const { return color_; }
  void setText(const QString& text);
  void setColor(const QColor& color);
  void setLabelFont(const QFont& font);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  TabularFigures figures_;
  QString text_;
  QColor color_;
};

}  // namespace nolvex
