/*
 * Creates and styles the small parts that popovers share. Colours are read from the theme, or
 * taken from the caller, at the moment of the call and stored in palettes or a style sheet;
 * nothing here listens for theme changes, so a widget that outlives one must be coloured again by
 * its owner.
 */
#include "widgets/toolbar/PopoverText.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

#include "core/cells/Container.h"
#include "theme/ThemeColors.h"
#include "widgets/toolbar/ToolbarStyle.h"

namespace nolvex {
namespace {

// fromRgba keeps the alpha of the theme colour, which the plain QRgb constructor of QColor would
// ignore.
void paintPopoverLabel(QLabel* label, QRgb colour) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor::fromRgba(colour));
  label->setPalette(palette);
}

}  // namespace

QWidget* popoverRule(Container& container, QWidget* parent) {
  auto* rule = new QWidget(parent);
  rule->setFixedHeight(1);
  // A plain child widget does not paint its Window colour unless told to, and the line would stay
  // invisible.
  rule->setAutoFillBackground(true);
  QPalette palette = rule->palette();
  palette.setColor(QPalette::Window,
                   QColor::fromRgba(container.read(themeColorsProvider).state().border));
  rule->setPalette(palette);
  return rule;
}

QLabel* popoverCaption(Container& container, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  // QLabel otherwise guesses the format and would render text that looks like markup as rich text.
  label->setTextFormat(Qt::PlainText);
  QFont font = label->font();
  font.setPixelSize(ToolbarStyle::kCaptionTextPx);
  font.setWeight(QFont::DemiBold);
  // Adds a fixed distance between letters, not a percentage. The letters are shown as passed, so
  // capitals must come from the caller.
  font.setLetterSpacing(QFont::AbsoluteSpacing, ToolbarStyle::kCaptionLetterSpacing);
  label->setFont(font);
  paintPopoverLabel(label, container.read(themeColorsProvider).state().textMuted);
  return label;
}

QLabel* popoverTitle(Container& container, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  // Long titles wrap instead of widening the popover; the font size stays the label's default.
  label->setWordWrap(true);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  paintPopoverLabel(label, container.read(themeColorsProvider).state().text);
  return label;
}

// Needs no container because the caller picks the colour, so the same function serves normal and
// highlighted text.
QLabel* popoverBody(const QString& text, QRgb colour, int pixelSize, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  label->setFont(font);
  paintPopoverLabel(label, colour);
  return label;
}

void stylePopoverField(Container& container, QLineEdit* field, const QString& hint) {
  const TarpinColors& colors = container.read(themeColorsProvider).state();
  // HexArgb writes the alpha as well: 0x80FF0000 becomes "#80ff0000", where the default format
  // would drop the 80.
  const auto css = [](QRgb rgb) { return QColor::fromRgba(rgb).name(QColor::HexArgb); };
  field->setPlaceholderText(hint);
  QFont font = field->font();
  font.setPixelSize(ToolbarStyle::kFieldTextPx);
  field->setFont(font);
  field->setStyleSheet(QStringLiteral("QLineEdit { color: %1; background: %2; border: 1px solid "
                                      "%3; border-radius: 6px; padding: 4px 8px; }")
                           .arg(css(colors.text), css(colors.surface), css(colors.border)));
}

}  // namespace nolvex
