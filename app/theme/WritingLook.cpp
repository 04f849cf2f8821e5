/*
 * Matches stored writing settings to the rows and chips that show them, and combines them with the
 * active colours into a MarkupLook.
 */
#include "theme/WritingLook.h"

#include <QColor>

#include "models/companion/CompanionSettings.h"
#include "theme/AppFonts.h"
#include "theme/AppTheme.h"
#include "theme/ColorMath.h"
#include "theme/TarpinColors.h"

namespace nolvex {

std::optional<int> writingFontRow(const QString& writingFontId) {
  const auto& fonts = writingFonts();
  for (int row = 0; row < int(fonts.size()); ++row) {
    if (fonts[std::size_t(row)].id == writingFontId) return row;
  }
  return std::nullopt;
}

// Exact equality: a stored size between the offered ones, such as 14, marks no chip.
bool writingSizeMarked(int chipSize, double storedSize) { return double(chipSize) == storedSize; }

MarkupLook writingLook(const TarpinColors& colors, const CompanionSettings& settings) {
  MarkupLook look;
  look.text = colors.text;
  look.muted = colors.textMuted;
  look.accent = colors.accent;
  look.highlight = withAlphaF(colors.accent2, kWritingHighlightOpacity).rgba();
  look.codeFill = withAlphaF(colors.textMuted, kWritingCodeFillOpacity).rgba();
  // A font id that yields no family leaves a null family name here instead of failing.
  look.fontFamily = AppTheme::writingFamily(settings.writingFont).value_or(QString());
  look.fontSize = settings.writingSize;
  return look;
}

}  // namespace nolvex
