#pragma once
// The application theme: chosen font families, palette, text styles and widget style sheet.

#include <QFont>
#include <QPalette>
#include <QRgb>
#include <QString>
#include <optional>

#include "theme/AppFonts.h"
#include "theme/TarpinColors.h"

namespace nolvex {

enum class TextRole {
  displaySmall,
  titleLarge,
  titleMedium,
  titleSmall,
  bodyLarge,
  bodyMedium,
  bodySmall,
  labelLarge,
  labelMedium,
  labelSmall,
};

struct TextStyle {
  double size;
  int weight;
  double letterSpacing;
  QRgb color;
  std::optional<QString> family;  // none: the platform's default font

  QFont font() const;
};

namespace AppTheme {

inline constexpr int kFadeMs = 200;  // a change of colour set fades over this long

// The app font with that id; an unknown or absent id gives the default font.
const AppFont& fontById(const std::optional<QString>& id);
// Sets the process-wide families from the app font with that id.
void applyFont(const std::optional<QString>& id);
// The family of large headings, and of everything else (none: the platform's default font).
const QString& displayFamily();
const std::optional<QString>& bodyFamily();
// The family for notes and pages: the writing font's, or the app's body family for "match".
std::optional<QString> writingFamily(const std::optional<QString>& writingFontId);

TextStyle textStyle(TextRole role, const TarpinColors& colors);
QPalette palette(const TarpinColors& colors);
// Scroll bars, input fields and sliders drawn in the colour set.
QString styleSheet(const TarpinColors& colors);

}  // namespace AppTheme
}  // namespace nolvex
