/*
 * Copies a run's style field by field, leaving unset fields out of the format so that they do not
 * override anything.
 */
#include "widgets/common/MarkupCharFormat.h"

#include <QColor>

namespace nolvex {

QTextCharFormat charFormatOf(const RunStyle& style) {
  QTextCharFormat format;
  // fromRgba keeps the alpha, which QColor's constructor from a QRgb ignores.
  if (style.color) format.setForeground(QColor::fromRgba(*style.color));
  if (style.background) format.setBackground(QColor::fromRgba(*style.background));
  if (style.fontFamily && !style.fontFamily->isEmpty()) {
    format.setFontFamilies(QStringList{*style.fontFamily});
  }
  // Sizes of 0 or below count as unset.
  if (style.fontSize && *style.fontSize > 0) format.setFontPointSize(*style.fontSize);
  if (style.fontWeight) format.setFontWeight(*style.fontWeight);
  if (style.italic) format.setFontItalic(true);
  if (style.strikeThrough) format.setFontStrikeOut(true);
  return format;
}

}  // namespace nolvex
