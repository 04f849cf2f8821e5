/*
 * Shared pieces for the small inspector sections: labels and captions, dialog colours, a bordered
 * card and a colour bar. The label and dialog helpers read or take their colours once, when
 * called. The card reads the theme on every paint and listens for changes, so it follows a theme
 * switch by itself.
 */
#include "widgets/inspector/SmallSectionParts.h"

#include <QPainter>

#include "core/cells/Container.h"
#include "theme/ThemeColors.h"
#include "widgets/inspector/SmallSectionStyle.h"

namespace nolvex {

// Text such as "<b>" appears as typed because of the plain text format. The label has no fixed
// size or wrapping, which is left to the caller.
QLabel* smallSectionLabel(const QString& text, int px, QRgb color, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  QFont font = label->font();
  font.setPixelSize(px);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor::fromRgba(color));
  label->setPalette(palette);
  return label;
}

QLabel* smallSectionCaption(Container& container, const QString& text, QWidget* parent) {
  const TarpinColors& colors = container.read(themeColorsProvider).state();
  QLabel* caption =
      smallSectionLabel(text, SmallSectionStyle::kCaptionPx, colors.textMuted, parent);
  // Starts from the font the label already has, so the pixel size set by smallSectionLabel is
  // kept.
  QFont font = caption->font();
  font.setWeight(QFont::DemiBold);
  font.setLetterSpacing(QFont::AbsoluteSpacing, SmallSectionStyle::kCaptionLetterSpacing);
  caption->setFont(font);
  return caption;
}

void useRaisedDialogColors(Container& container, QWidget* dialog) {
  const TarpinColors& colors = container.read(themeColorsProvider).state();
  // Begins with the dialog's own palette, so roles not set here keep their colours.
  QPalette palette = dialog->palette();
  palette.setColor(QPalette::Window, QColor::fromRgba(colors.raised));
  palette.setColor(QPalette::WindowText, QColor::fromRgba(colors.text));
  palette.setColor(QPalette::Base, QColor::fromRgba(colors.surface));
  palette.setColor(QPalette::Text, QColor::fromRgba(colors.text));
  palette.setColor(QPalette::PlaceholderText, QColor::fromRgba(colors.textMuted));
  palette.setColor(QPalette::Button, QColor::fromRgba(colors.surface));
  palette.setColor(QPalette::ButtonText, QColor::fromRgba(colors.text));
  // Has to follow the general ButtonText line: setting a role without a group sets it for all
  // groups and would overwrite this one.
  palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor::fromRgba(colors.textMuted));
  palette.setColor(QPalette::Highlight, QColor::fromRgba(colors.accent));
  dialog->setPalette(palette);
  // Without this, a dialog used as a child widget would not paint its Window colour.
  dialog->setAutoFillBackground(true);
}

SmallSectionCard::SmallSectionCard(Container& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  // No colour is stored, so asking for a repaint is enough to take up the new theme.
  container_.listen(themeColorsProvider, this, [this](const auto&) { update(); });
}

void SmallSectionCard::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor::fromRgba(colors.hairline), 1));
  painter.setBrush(QColor::fromRgba(colors.raised));
  // The half pixel inset keeps the 1 pixel border whole: a card 200 wide is outlined from 0.5 to
  // 199.5.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5),
                          SmallSectionStyle::kCardRadius, SmallSectionStyle::kCardRadius);
}

TaskColorBar::TaskColorBar(QRgb color, int width, int height, QWidget* parent)
    : QWidget(parent), color_(color) {
  setFixedSize(width, height);
}

void TaskColorBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgba(color_));
  // A radius of half the width makes the ends fully round: a bar 4 wide gets radius 2.
  painter.drawRoundedRect(QRectF(rect()), width() / 2.0, width() / 2.0);
}

}  // namespace nolvex
