/*
 * Combines an icon label and a line edit into one input row and translates the edit's events into
 * the signals a sheet listens to. Typing and Return are forwarded directly, while the arrow keys
 * are caught by an event filter before the edit sees them. The optional outline is painted by this
 * widget behind its children, so setOutlined() has to move the layout margins along with it.
 */
#include "widgets/palette/PaletteField.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include "theme/BundledFonts.h"
#include "widgets/palette/PaletteMetrics.h"

namespace nolvex {

PaletteField::PaletteField(const QString& icon, const QString& hint, const TarpinColors& colors,
                           QWidget* parent)
    : QWidget(parent), icon_(new QLabel(icon, this)), edit_(new QLineEdit(this)), colors_(colors) {
  setObjectName(QStringLiteral("PaletteField"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 12, 16, 12);
  row->setSpacing(10);

  QFont iconFont(kIconFontFamily);
  iconFont.setPixelSize(PaletteMetrics::kFieldIconPx);
  icon_->setFont(iconFont);
  // The icon is text in an icon font, so a label style sheet is enough to colour it.
  setIconColor(colors.textMuted);
  row->addWidget(icon_);

  QFont textFont = edit_->font();
  textFont.setPixelSize(PaletteMetrics::kFieldTextPx);
  edit_->setFont(textFont);
  edit_->setPlaceholderText(hint);
  edit_->setFrame(false);
  QPalette palette = edit_->palette();
  palette.setColor(QPalette::PlaceholderText, QColor::fromRgba(colors.textMuted));
  edit_->setPalette(palette);
  // The card's style sheet reaches the field too, so the field states its own look.
  edit_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; "
                                      "color: %1; }")
                           .arg(QColor::fromRgba(colors.text).name(QColor::HexArgb)));
  edit_->setAttribute(Qt::WA_MacShowFocusRect, false);
  // Key and focus events go to the edit, not to this widget, so a filter is needed to see them
  // here.
  edit_->installEventFilter(this);
  row->addWidget(edit_, 1);
  setFocusProxy(edit_);

  // Emitted for the user's typing only; text set from code does not raise changed.
  connect(edit_, &QLineEdit::textEdited, this, &PaletteField::changed);
  connect(edit_, &QLineEdit::returnPressed, this, &PaletteField::submitted);
}

void PaletteField::setIconColor(QRgb color) {
  icon_->setStyleSheet(
      QStringLiteral("color: %1;").arg(QColor::fromRgba(color).name(QColor::HexArgb)));
}

void PaletteField::setOutlined(bool outlined) {
  outlined_ = outlined;
  using namespace PaletteMetrics;
  if (outlined) {
    // Children must clear both the gap outside the box and the padding inside it: 12 + 12 = 24 at
    // the sides, 10 + 7 = 17 above and below.
    layout()->setContentsMargins(kOutlineMarginX + kOutlinePaddingX, kOutlineMarginY + kOutlinePaddingY,
                                 kOutlineMarginX + kOutlinePaddingX, kOutlineMarginY + kOutlinePaddingY);
  } else {
    layout()->setContentsMargins(16, 12, 16, 12);
  }
  update();
}

void PaletteField::paintEvent(QPaintEvent*) {
  if (!outlined_) return;
  using namespace PaletteMetrics;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The extra half pixel keeps the 1-pixel line sharp. In a 400-wide field the box runs from x =
  // 12.5 to 387.5.
  const QRectF box = QRectF(rect()).adjusted(kOutlineMarginX + 0.5, kOutlineMarginY + 0.5,
                                             -kOutlineMarginX - 0.5, -kOutlineMarginY - 0.5);
  painter.setPen(QPen(QColor::fromRgba(edit_->hasFocus() ? colors_.focus : colors_.border), 1));
  painter.setBrush(QColor::fromRgba(colors_.surface));
  painter.drawRoundedRect(box, kOutlineRadius, kOutlineRadius);
}

bool PaletteField::eventFilter(QObject* watched, QEvent* event) {
  // The outline's colour depends on the edit's focus, so a focus change must repaint this widget.
  // The event is not consumed and still reaches the edit.
  if (outlined_ && watched == edit_ &&
      (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    update();
  }
  if (watched == edit_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up) {
      emit up();
      return true;
    }
    if (key == Qt::Key_Down) {
      emit down();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace nolvex
