/*
 * Keeps one-line labels cut to their width: full_ holds the whole text and QLabel's own text just
 * the shown form. Changes of text, strike-out and width end in elide(), which cuts afresh from
 * full_, so a label that grows gets its letters back.
 */
#include "widgets/palette/SheetText.h"

#include <QFontMetrics>

#include "widgets/palette/PaletteMetrics.h"

namespace nolvex {

SheetLine::SheetLine(const QString& text, int pixelSize, QFont::Weight weight, QRgb color,
                     QWidget* parent)
    : QLabel(parent), full_(text) {
  setTextFormat(Qt::PlainText);
  QFont face = font();
  face.setPixelSize(pixelSize);
  face.setWeight(weight);
  setFont(face);
  setColor(color);
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  elide();
}

void SheetLine::setFullText(const QString& text) {
  full_ = text;
  elide();
}

void SheetLine::setColor(QRgb color) {
  setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                    .arg(QColor::fromRgba(color).name(QColor::HexArgb)));
}

void SheetLine::setStruckOut(bool struck) {
  QFont face = font();
  face.setStrikeOut(struck);
  setFont(face);
  elide();
}

QSize SheetLine::minimumSizeHint() const {
  // QLabel would ask for the width of its shown text here; 0 lets a layout narrow the line
  // further.
  return QSize(0, QLabel::minimumSizeHint().height());
}

void SheetLine::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  elide();
}

void SheetLine::elide() {
  const int room = width() > 0 ? width() : QFontMetrics(font()).horizontalAdvance(full_);
  setText(QFontMetrics(font()).elidedText(full_, Qt::ElideRight, room));
  // The tooltip offers the whole text just while some of it is cut off.
  setToolTip(text() == full_ ? QString() : full_);
}

SheetLine* sheetSectionLabel(const QString& text, QRgb color, QWidget* parent) {
  auto* label =
      new SheetLine(text, PaletteMetrics::kSheetSectionPx, QFont::DemiBold, color, parent);
  QFont spaced = label->font();
  spaced.setLetterSpacing(QFont::AbsoluteSpacing, PaletteMetrics::kSheetSectionSpacing);
  label->setFont(spaced);
  // setFont() does not cut the text again, so this repeats the cut with the wider, spaced letters.
  label->setFullText(text);
  return label;
}

QString sheetTaskTitle(const QString& title, const QString& fallback) {
  const QString trimmed = title.trimmed();
  return trimmed.isEmpty() ? fallback : trimmed;
}

}  // namespace nolvex
