#include "widgets/toolbar/PopoverText.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPalette>

#include "core/cells/Container.h"
#include "theme/ThemeColors.h"
#include "widgets/toolbar/ToolbarStyle.h"

namespace nolvex {
namespace {

void paintPopoverLabel(QLabel* label, QRgb colour) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor::fromRgba(colour));
  label->setPalette(palette);
}

}  // namespace

QLabel* popoverCaption(Container& container, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  QFont font = label->font();
  font.setPixelSize(ToolbarStyle::kCaptionTextPx);
  font.setWeight(QFont::DemiBold);
  font.setLetterSpacing(QFont::AbsoluteSpacing, ToolbarStyle::kCaptionLetterSpacing);
  label->setFont(font);
  paintPopoverLabel(label, container.read(themeColorsProvider).state().textMuted);
  return label;
}

QLabel* popoverTitle(Container& container, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  paintPopoverLabel(label, container.read(themeColorsProvider).state().text);
  return label;
}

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

}  // namespace nolvex
