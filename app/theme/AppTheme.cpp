/*
 * Turns a colour set and a chosen font id into text styles, a widget palette and style sheet text.
 * applyFont stores a heading family and a body family in one process-wide pair of slots, and
 * textStyle and writingFamily read that pair when called. A font change therefore reaches only
 * styles built after it; a TextStyle made earlier keeps its copied family. The palette and the
 * style sheet depend on the colours alone.
 */
#include "theme/AppTheme.h"

#include <algorithm>

#include "theme/ColorMath.h"
#include "theme/TarpinScheme.h"

namespace nolvex {
namespace {

// Until applyFont runs, headings use the default entry's display family and the body has none, the
// same state that applying "default" gives.
struct FontSlots {
  QString display = AppTheme::fontById(std::nullopt).displayFamily;
  std::optional<QString> body;
};

FontSlots& currentFonts() {
  static FontSlots fontSlots;
  return fontSlots;
}

// Alpha is written as a whole number from 0 to 255 like the other channels, not as the 0 to 1
// fraction of web CSS: opaque black becomes rgba(0,0,0,255).
QString css(QRgb color) {
  return QStringLiteral("rgba(%1,%2,%3,%4)")
      .arg(qRed(color))
      .arg(qGreen(color))
      .arg(qBlue(color))
      .arg(qAlpha(color));
}

QRgb alphaOf(QRgb color, double alpha) {
  return withAlphaF(color, alpha).rgba();
}

}  // namespace

QFont TextStyle::font() const {
  QFont f;
  if (family) f.setFamily(*family);
  // The cast drops any fraction, so 13.9 would become 13; the sizes textStyle hands out are whole
  // pixels.
  f.setPixelSize(static_cast<int>(size));
  f.setWeight(static_cast<QFont::Weight>(weight));
  if (letterSpacing != 0) f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
  return f;
}

namespace AppTheme {

const AppFont& fontById(const std::optional<QString>& id) {
  const auto& fonts = appFonts();
  if (id) {
    auto it =
        std::find_if(fonts.begin(), fonts.end(), [&](const AppFont& f) { return f.id == *id; });
    if (it != fonts.end()) return *it;
  }
  return fonts.front();
}

// Both slots change together, since one entry may pair two families: "hand" sets Caveat for
// headings and Nunito for the body.
void applyFont(const std::optional<QString>& id) {
  const AppFont& font = fontById(id);
  currentFonts().display = font.displayFamily;
  currentFonts().body = font.family;
}

// The reference is to the live slot, so a later applyFont changes what it shows; copy the string
// to keep the old value.
const QString& displayFamily() {
  return currentFonts().display;
}
const std::optional<QString>& bodyFamily() {
  return currentFonts().body;
}

std::optional<QString> writingFamily(const std::optional<QString>& writingFontId) {
  const auto& fonts = writingFonts();
  if (writingFontId && *writingFontId != QStringLiteral("match")) {
    auto it = std::find_if(fonts.begin(), fonts.end(),
                           [&](const AppFont& f) { return f.id == *writingFontId; });
    // An unknown id, or an entry without a family, drops through to the body family just as
    // "match" does.
    if (it != fonts.end() && it->family) return it->family;
  }
  return bodyFamily();
}

TextStyle textStyle(TextRole role, const TarpinColors& c) {
  const std::optional<QString> body = bodyFamily();
  const std::optional<QString> display = displayFamily();
  switch (role) {
    case TextRole::displaySmall:
      return {28, 600, -0.5, c.text, display};
    case TextRole::titleLarge:
      return {17, 600, -0.2, c.text, display};
    case TextRole::titleMedium:
      return {15, 600, 0, c.text, body};
    case TextRole::titleSmall:
      return {13, 600, 0, c.textSecondary, body};
    case TextRole::bodyLarge:
      return {13, 400, 0, c.text, body};
    case TextRole::bodyMedium:
      return {13, 400, 0, c.textSecondary, body};
    case TextRole::bodySmall:
      return {12, 400, 0, c.textMuted, body};
    case TextRole::labelLarge:
      return {13, 600, 0, c.text, body};
    case TextRole::labelMedium:
      return {11, 500, 0.2, c.textSecondary, body};
    case TextRole::labelSmall:
      return {10, 500, 0.3, c.textMuted, body};
  }
  // Reached only by a value outside the enumeration. Leaving out a default label lets the compiler
  // warn when a new role has no case.
  return {13, 400, 0, c.text, body};
}

QPalette palette(const TarpinColors& c) {
  const TarpinScheme scheme = TarpinScheme::of(c);
  QPalette p;
  const auto set = [&p](QPalette::ColorRole role, QRgb color) {
    // fromRgba keeps the alpha byte, which the QColor constructor taking a QRgb ignores; without
    // it the highlight at 0.35 would turn opaque.
    p.setColor(role, QColor::fromRgba(color));
  };
  set(QPalette::Window, c.background);
  set(QPalette::WindowText, c.text);
  set(QPalette::Base, c.raised);
  set(QPalette::AlternateBase, c.surface);
  set(QPalette::Text, c.text);
  set(QPalette::PlaceholderText, c.textMuted);
  set(QPalette::Button, c.surface);
  set(QPalette::ButtonText, c.text);
  set(QPalette::BrightText, scheme.onError);
  set(QPalette::ToolTipBase, c.raised);
  set(QPalette::ToolTipText, c.text);
  set(QPalette::Highlight, alphaOf(c.accent, 0.35));
  set(QPalette::HighlightedText, c.text);
  set(QPalette::Link, c.accent2);
  set(QPalette::LinkVisited, c.accent2);
  set(QPalette::Light, c.raised);
  set(QPalette::Midlight, c.raised);
  set(QPalette::Mid, c.border);
  set(QPalette::Dark, c.border);
  set(QPalette::Shadow, scheme.shadow);
  // The role-only setColor above writes all colour groups, so the disabled colours must come after
  // it or they would be overwritten.
  p.setColor(QPalette::Disabled, QPalette::Text, QColor::fromRgba(c.textMuted));
  p.setColor(QPalette::Disabled, QPalette::WindowText, QColor::fromRgba(c.textMuted));
  p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor::fromRgba(c.textMuted));
  return p;
}

QString styleSheet(const TarpinColors& c) {
  // The arguments fill %1 to %8 by position: raised, text, border, scroll handle, selection,
  // focus, accent, hover ring. Moving one recolours other rules. The slider handle's -5px margins
  // let it stand out of the 2px groove: 2 + 5 + 5 = 12px high, equal to its width, so the 6px
  // radius makes it a circle.
  return QStringLiteral(
             "QScrollBar:vertical { width: 6px; background: transparent; margin: 0; }\n"
             "QScrollBar:horizontal { height: 6px; background: transparent; margin: 0; }\n"
             "QScrollBar::handle { background: %4; border-radius: 3px; min-height: 24px;"
             " min-width: 24px; }\n"
             "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }\n"
             "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }\n"
             "QLineEdit, QTextEdit, QPlainTextEdit, QAbstractSpinBox { background: %1; color: %2;"
             " border: 1px solid %3; border-radius: 8px; padding: 10px 12px;"
             " selection-background-color: %5; }\n"
             "QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus, QAbstractSpinBox:focus"
             " { border: 1.4px solid %6; }\n"
             "QSlider::groove:horizontal { height: 2px; background: %3; }\n"
             "QSlider::sub-page:horizontal { background: %7; }\n"
             "QSlider::handle:horizontal { background: %7; width: 12px; margin: -5px 0;"
             " border-radius: 6px; }\n"
             "QSlider::handle:horizontal:hover { border: 4px solid %8; }\n")
      .arg(css(c.raised), css(c.text), css(c.border), css(alphaOf(c.textMuted, 0.35)),
           css(alphaOf(c.accent, 0.35)), css(c.focus), css(c.accent), css(alphaOf(c.accent, 0.15)));
}

}  // namespace AppTheme
}  // namespace nolvex
