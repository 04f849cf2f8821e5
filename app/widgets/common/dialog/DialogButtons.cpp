/*
 * Makes a push button whose colours, padding and corners come from its own style sheet: the accent
 * kind is filled, the others are transparent until the pointer is over them.
 */
#include "widgets/common/dialog/DialogButtons.h"

#include "widgets/common/dialog/DialogParts.h"

namespace nolvex {

QPushButton* dialogButton(const QString& text, DialogButtonKind kind, const TarpinColors& colors,
                          QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setCursor(Qt::PointingHandCursor);
  QFont font = button->font();
  font.setPixelSize(12);
  font.setWeight(QFont::DemiBold);
  button->setFont(font);
  if (kind == DialogButtonKind::Accent) {
    // The disabled text is the muted colour at half opacity. It is written with HexArgb because
    // the default colour name leaves the alpha out, which would make the text fully opaque.
    QColor muted = QColor::fromRgba(colors.textMuted);
    muted.setAlphaF(0.5);
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: none; "
                                         "padding: 6px 14px; border-radius: 8px; } "
                                         "QPushButton:disabled { color: %3; background: %4; }")
                              .arg(cssColor(colors.raised), cssColor(colors.accent2),
                                   muted.name(QColor::HexArgb), cssColor(colors.surface)));
    return button;
  }
  // Danger differs from the remaining kinds in its text colour alone; padding and hover background
  // are shared.
  const QRgb ink = kind == DialogButtonKind::Danger ? colors.danger : colors.textSecondary;
  button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: "
                                       "none; padding: 6px 12px; border-radius: 8px; } "
                                       "QPushButton:hover { background: %2; }")
                            .arg(cssColor(ink), cssColor(colors.surface)));
  return button;
}

}  // namespace nolvex
