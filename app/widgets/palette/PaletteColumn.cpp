/*
 * Helpers that give the quick sheets a common frame and text style. Colours are written into style
 * sheets as HexArgb, which keeps their alpha; the default name() would drop it.
 */
#include "widgets/palette/PaletteColumn.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace nolvex {

void layOutPaletteColumn(QWidget* sheet, QWidget* top, QWidget* body, QWidget* footer,
                         const TarpinColors& colors) {
  auto* column = new QVBoxLayout(sheet);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(top);
  auto* divider = new QFrame(sheet);
  divider->setObjectName(QStringLiteral("PaletteDivider"));
  divider->setFixedHeight(1);
  divider->setStyleSheet(QStringLiteral("background: %1; border: none;")
                             .arg(QColor::fromRgba(colors.hairline).name(QColor::HexArgb)));
  column->addWidget(divider);
  // The stretch of 1 gives spare height to the body, as the other parts have none.
  column->addWidget(body, 1);
  column->addWidget(footer);
}

QWidget* paletteNote(const QString& text, int pixelSize, QRgb color, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  // Without this, QLabel guesses the format and could render text that looks like markup as rich
  // text.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  label->setFont(font);
  label->setStyleSheet(
      QStringLiteral("color: %1;").arg(QColor::fromRgba(color).name(QColor::HexArgb)));
  return label;
}

}  // namespace nolvex
