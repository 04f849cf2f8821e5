/*
 * Builds and paints the panel's small controls by hand with QPainter, using shared measures from
 * SettingsStyle. The painted controls copy the theme colours when they are constructed and paint
 * from that copy, so a later theme change does not reach an existing control. Size hints and paint
 * code use the same font helpers and add up the same paddings, so a change to one has to be made
 * in the other or labels get cut off. Clicks pass through QAbstractButton to the action given at
 * construction.
 */
#include "widgets/settings/SettingsControls.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "core/cells/Container.h"
#include "theme/ColorMath.h"
#include "theme/ThemeColors.h"
#include "widgets/common/LiftedText.h"
#include "widgets/common/icons/IconGlyph.h"
#include "widgets/settings/SettingsStyle.h"

namespace nolvex {

namespace S = SettingsStyle;

namespace {

// Used for measuring as well as painting; two different fonts would make the size hints wrong for
// the text drawn.
QFont pixelFont(int size, QFont::Weight weight = QFont::Normal) {
  QFont font;
  setLiftedPixelSize(font, size);
  font.setWeight(weight);
  return font;
}

QFont captionFont() {
  QFont font = pixelFont(S::kLabelSize, QFont::Bold);
  // Absolute spacing adds a fixed number of pixels per letter. Because it is part of the font, the
  // metrics taken from it include the extra width.
  font.setLetterSpacing(QFont::AbsoluteSpacing, S::kCaptionLetterSpacing);
  return font;
}

// The box that holds a card's body.
class CardBox final : public QWidget {
 public:
  CardBox(const TarpinColors& colors, QWidget* body, QWidget* parent)
      : QWidget(parent), colors_(colors) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(S::kCardPadding, S::kCardPadding, S::kCardPadding,
                               S::kCardPadding);
    // Adding the body to the layout makes this box its parent, so the body is deleted along with
    // the box.
    layout->addWidget(body);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgba(colors_.border), 1));
    painter.setBrush(withAlphaF(colors_.raised, 0.55));
    // A pen one pixel wide is centred on its path, so the path is moved in by half a pixel. In a
    // box 100 wide it runs from 0.5 to 99.5 and the stroke covers 0 to 100, with no part clipped
    // or blurred over two pixels.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), S::kCardRadius,
                            S::kCardRadius);
  }

 private:
  TarpinColors colors_;
};

}  // namespace

// Returns a reference, not a copy. The controls in this file that need the colours for painting
// keep them by value.
const TarpinColors& settingsColors(Container& container) {
  return container.read(themeColorsProvider).state();
}

// The label is created without a parent, so the caller has to put it into a layout or give it one.
QLabel* settingsText(const QString& text, QRgb color, int px, bool bold) {
  auto* label = new QLabel(text);
  // Keeps text that looks like markup from being rendered as rich text; the characters show as
  // they are.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; font-weight: %3;")
                           .arg(styleSheetColor(color))
                           .arg(px)
                           .arg(bold ? 600 : 400));
  return label;
}

// ---- SettingsSectionCard ----

SettingsSectionCard::SettingsSectionCard(Container& container, const QString& title,
                                         QWidget* body, QWidget* parent)
    : QWidget(parent), body_(body) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(S::kCaptionGap);
  // The caption is upper-cased before it reaches the label, so "Local Data" is measured, drawn and
  // returned by caption() as "LOCAL DATA".
  auto* caption = new SettingsLabel(container, title.toUpper(), this);
  caption->setObjectName(QStringLiteral("settingsCardCaption"));
  captionText_ = caption->text();
  column->addWidget(caption);
  // CardBox takes over the body as its child; body_ is only a plain pointer to it for the getter.
  column->addWidget(new CardBox(settingsColors(container), body, this));
}

// ---- SettingsButton ----

SettingsButton::SettingsButton(Container& container, const QString& icon, const QString& label,
                               std::function<void()> action, bool danger, QWidget* parent)
    : QAbstractButton(parent), icon_(icon), danger_(danger), colors_(settingsColors(container)) {
  setText(label);
  setCursor(Qt::PointingHandCursor);
  // The button can be reached with Tab, but a click does not take the focus away from where it
  // was.
  setFocusPolicy(Qt::TabFocus);
  // Maximum makes the size hint the upper limit: the button may shrink towards minimumSizeHint()
  // but does not stretch to fill a row.
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
    // An empty function is allowed and makes the click do nothing; calling it unchecked would
    // throw.
    if (action) action();
  });
}

void SettingsButton::setGlyph(const QString& icon) {
  if (icon == icon_) return;
  icon_ = icon;
  // A repaint is enough, as the icon has a fixed size and sizeHint() does not depend on which one
  // is shown.
  update();
}

QSize SettingsButton::sizeHint() const {
  const QFontMetricsF metrics(pixelFont(S::kButtonTextSize, QFont::Medium));
  const double width = 2 * S::kButtonPadding + S::kButtonIconSize + S::kButtonGap +
                       metrics.horizontalAdvance(text());
  // Rounded up so the label still fits: a sum of 120.2 gives 121, while 120 would leave the text
  // box too narrow and elide the label.
  return {static_cast<int>(std::ceil(width)), S::kButtonHeight};
}

QSize SettingsButton::minimumSizeHint() const {
  // Room for the padding and the icon only; the label is what gives way when space is short.
  return {2 * S::kButtonPadding + S::kButtonIconSize, S::kButtonHeight};
}

void SettingsButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRgb ink = danger_ ? colors_.danger : colors_.textSecondary;
  const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(withAlphaF(danger_ ? colors_.danger : colors_.border,
                                 danger_ ? 0.45 : 1.0),
                      1));
  painter.setBrush(isDown() || underMouse() ? withAlphaF(ink, 0.10) : QColor(Qt::transparent));
  painter.drawRoundedRect(frame, S::kButtonRadius, S::kButtonRadius);
  // Divided as a double, so an odd difference of 15 puts the icon at 7.5 and not at 7.
  const double iconTop = (height() - S::kButtonIconSize) / 2.0;
  drawIconGlyph(painter, icon_, QPointF(S::kButtonPadding, iconTop), S::kButtonIconSize,
                QColor::fromRgba(ink));
  const double textLeft = S::kButtonPadding + S::kButtonIconSize + S::kButtonGap;
  // What remains after the left padding, icon, gap and right padding. At the hinted width this is
  // at least the label's full advance, so eliding starts only below that width.
  const QRectF textBox(textLeft, 0, width() - textLeft - S::kButtonPadding, height());
  const QFont font = pixelFont(S::kButtonTextSize, QFont::Medium);
  painter.setFont(font);
  painter.setPen(QColor::fromRgba(ink));
  painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetricsF(font).elidedText(text(), Qt::ElideRight, textBox.width()));
}

// ---- SettingsLabel ----

SettingsLabel::SettingsLabel(Container& container, const QString& text, QWidget* parent)
    : QWidget(parent), text_(text), colors_(settingsColors(container)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The height comes from the caption font, rounded up so no row of pixels is lost. sizeHint()
  // returns this height, so it has to be set here first.
  setFixedHeight(static_cast<int>(std::ceil(QFontMetricsF(captionFont()).height())));
  // The text is painted and not held by a QLabel, so assistive tools would not find it without
  // this name.
  setAccessibleName(text);
}

QSize SettingsLabel::sizeHint() const {
  return {static_cast<int>(std::ceil(QFontMetricsF(captionFont()).horizontalAdvance(text_))),
          height()};
}

void SettingsLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QFont font = captionFont();
  painter.setFont(font);
  painter.setPen(QColor::fromRgba(colors_.textMuted));
  painter.drawText(rect(), Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetricsF(font).elidedText(text_, Qt::ElideRight, width()));
}

// ---- PolicyChip ----

PolicyChip::PolicyChip(Container& container, const QString& label, bool selected,
                       std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent), selected_(selected), colors_(settingsColors(container)) {
  setText(label);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  // The chip is not checkable, so a click runs the action but does not select it. Its look changes
  // through setSelected() or by being replaced with a new chip.
  connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
    if (action) action();
  });
}

void PolicyChip::setSelected(bool selected) {
  if (selected == selected_) return;
  selected_ = selected;
  // Both states take the same space, so only a repaint is needed and the layout around the chip
  // stays put.
  update();
}

QSize PolicyChip::sizeHint() const {
  const QFontMetricsF metrics(pixelFont(S::kButtonTextSize, QFont::Medium));
  const double width = 2 * S::kButtonPadding + S::kButtonIconSize + S::kButtonGap +
                       metrics.horizontalAdvance(text());
  return {static_cast<int>(std::ceil(width)), S::kChipHeight};
}

void PolicyChip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRgb ink = selected_ ? colors_.accent : colors_.textSecondary;
  painter.setPen(QPen(QColor::fromRgba(selected_ ? colors_.accent : colors_.border), 1));
  painter.setBrush(selected_ ? withAlphaF(colors_.accent, S::kChipFillAlpha)
                             : QColor(Qt::transparent));
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), S::kChipRadius,
                          S::kChipRadius);
  // The icon changes along with the colour, so the choice can be told without relying on colour
  // alone.
  drawIconGlyph(painter,
                selected_ ? QStringLiteral("radio_button_checked")
                          : QStringLiteral("radio_button_unchecked"),
                QPointF(S::kButtonPadding, (height() - S::kButtonIconSize) / 2.0),
                S::kButtonIconSize, QColor::fromRgba(ink));
  const double textLeft = S::kButtonPadding + S::kButtonIconSize + S::kButtonGap;
  const QFont font = pixelFont(S::kButtonTextSize, QFont::Medium);
  painter.setFont(font);
  painter.setPen(QColor::fromRgba(ink));
  const QRectF textBox(textLeft, 0, width() - textLeft - S::kButtonPadding, height());
  painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetricsF(font).elidedText(text(), Qt::ElideRight, textBox.width()));
}

// ---- GradientDivider ----

GradientDivider::GradientDivider(Container& container, QWidget* parent)
    : QWidget(parent), colors_(settingsColors(container)) {
  setFixedHeight(1);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void GradientDivider::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The gradient is laid out in widget pixels and made anew at each paint, so it follows the
  // current width. At 200 wide the line is strongest at 100 and half faded at 50 and 150.
  QLinearGradient fade(0, 0, width(), 0);
  // The ends use the border colour with zero alpha, so only the opacity changes along the line and
  // not the hue.
  fade.setColorAt(0, withAlphaF(colors_.border, 0));
  fade.setColorAt(0.5, QColor::fromRgba(colors_.border));
  fade.setColorAt(1, withAlphaF(colors_.border, 0));
  painter.fillRect(rect(), fade);
}

}  // namespace nolvex
