#include "widgets/palette/PaletteField.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

#include "theme/BundledFonts.h"
#include "widgets/palette/PaletteMetrics.h"

namespace nolvex {

PaletteField::PaletteField(const QString& icon, const QString& hint, const TarpinColors& colors,
                           QWidget* parent)
    : QWidget(parent), icon_(new QLabel(icon, this)), edit_(new QLineEdit(this)) {
  setObjectName(QStringLiteral("PaletteField"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 12, 16, 12);
  row->setSpacing(10);

  QFont iconFont(kIconFontFamily);
  iconFont.setPixelSize(PaletteMetrics::kFieldIconPx);
  icon_->setFont(iconFont);
  icon_->setStyleSheet(
      QStringLiteral("color: %1;").arg(QColor::fromRgba(colors.textMuted).name(QColor::HexArgb)));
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
  edit_->installEventFilter(this);
  row->addWidget(edit_, 1);
  setFocusProxy(edit_);

  connect(edit_, &QLineEdit::textEdited, this, &PaletteField::changed);
  connect(edit_, &QLineEdit::returnPressed, this, &PaletteField::submitted);
}

bool PaletteField::eventFilter(QObject* watched, QEvent* event) {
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
