/*
 * Turns theme colours and pixel sizes into Qt style sheets and puts them on new labels, buttons
 * and fields. Colours are baked into the sheet when a piece is built, so a theme change shows only
 * after rebuilding it. The two buttons come back without a parent and the caller must place them,
 * while the field goes straight into the given column under its caption.
 */
#include "widgets/account/SignInFieldStyle.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "theme/ColorMath.h"
#include "theme/TarpinColors.h"
#include "widgets/account/SignInStyle.h"

namespace nolvex {

namespace {

constexpr int kSignInFieldHeight = 40;
constexpr int kSignInFieldRadius = 10;
constexpr int kSignInFieldLabelGap = 6;

}  // namespace

QString signInLabelStyle(QRgb colour, int pixelSize) {
  return QStringLiteral("QLabel { color: %1; font-size: %2px; background: transparent; }")
      .arg(styleSheetColor(colour))
      .arg(pixelSize);
}

QPushButton* signInTextButton(QRgb colour, int pixelSize, const QString& text) {
  auto* button = new QPushButton(text);
  button->setFlat(true);
  button->setCursor(Qt::PointingHandCursor);
  // The disabled colour keeps the red, green and blue of the given one and replaces its alpha with
  // 0x70, about 44 percent: 0xFF336699 becomes 0x70336699.
  button->setStyleSheet(
      QStringLiteral("QPushButton { color: %1; font-size: %2px; border: none; background: "
                     "transparent; padding: 4px 2px; } QPushButton:disabled { color: %3; }")
          .arg(styleSheetColor(colour))
          .arg(pixelSize)
          .arg(styleSheetColor((colour & 0x00FFFFFF) | 0x70000000)));
  return button;
}

QPushButton* signInOutlinedButton(const TarpinColors& colors, const QString& text) {
  auto* button = new QPushButton(text);
  button->setCursor(Qt::PointingHandCursor);
  button->setFixedHeight(SignInStyle::kButtonHeight);
  // Each arg() fills the lowest marker still left, so these calls must stay in the order of the
  // numbers %1 to %5.
  button->setStyleSheet(
      QStringLiteral("QPushButton { color: %1; font-size: %2px; font-weight: 600; border: 1px "
                     "solid %3; border-radius: %4px; background: transparent; } "
                     "QPushButton:disabled { color: %5; }")
          .arg(styleSheetColor(colors.text))
          .arg(SignInStyle::kButtonPx)
          .arg(styleSheetColor(colors.border))
          .arg(static_cast<int>(SignInStyle::kButtonRadius))
          .arg(styleSheetColor(colors.textMuted)));
  return button;
}

QLineEdit* signInField(const TarpinColors& colors, const QString& label, const QString& hint,
                         QVBoxLayout* column) {
  auto* caption = new QLabel(label);
  caption->setTextFormat(Qt::PlainText);
  caption->setStyleSheet(signInLabelStyle(colors.textSecondary, SignInStyle::kBodyPx));
  column->addWidget(caption);
  column->addSpacing(kSignInFieldLabelGap);
  auto* field = new QLineEdit();
  field->setPlaceholderText(hint);
  // The caption is a separate label that is not tied to the field, so a screen reader gets the
  // name from here.
  field->setAccessibleName(label);
  field->setFixedHeight(kSignInFieldHeight);
  field->setStyleSheet(
      QStringLiteral("QLineEdit { color: %1; font-size: %2px; border: 1px solid %3; "
                     "border-radius: %4px; padding: 0 12px; background: %5; } "
                     "QLineEdit:focus { border-color: %6; }")
          .arg(styleSheetColor(colors.text))
          .arg(SignInStyle::kFieldPx)
          .arg(styleSheetColor(colors.border))
          .arg(kSignInFieldRadius)
          .arg(styleSheetColor(colors.raised))
          .arg(styleSheetColor(colors.focus)));
  column->addWidget(field);
  return field;
}

}  // namespace nolvex
