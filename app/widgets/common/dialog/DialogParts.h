#pragma once
// Small building blocks of the planner's dialogs: plain-text labels in a colour, glyph buttons, the
// header row with its title and close button, and the centred text of an empty list.

#include <QAbstractButton>
#include <QLabel>
#include <QRgb>
#include <QString>

class QHBoxLayout;

namespace nolvex {

class Container;

// The colour as a style sheet value.
QString cssColor(QRgb color);

// A plain-text label (never read as markup) at a pixel size, weight and colour.
QLabel* dialogText(const QString& text, int px, QRgb color, QWidget* parent,
                   QFont::Weight weight = QFont::Normal);

// A glyph of the icon font drawn in one colour, with an optional tooltip.
class GlyphButton final : public QAbstractButton {
  Q_OBJECT

 public:
  GlyphButton(const QString& glyph, int px, QRgb color, const QString& tooltip,
              QWidget* parent = nullptr);

  const QString& glyph() const { return glyph_; }
  QRgb color() const { return color_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString glyph_;
  int px_;
  QRgb color_;
};

// A header row: the title (bold, in the text colour) and a flexible gap; the caller adds what
// stands at the right. The close button it returns through close closes the dialog.
QHBoxLayout* dialogHeader(const QString& title, QRgb titleColor, QWidget* parent);
GlyphButton* closeButton(QRgb color, QWidget* parent);

// The centred, wrapped text shown while a list is empty.
QLabel* emptyListText(const QString& text, QRgb color, int sideMargin, QWidget* parent);

}  // namespace nolvex
