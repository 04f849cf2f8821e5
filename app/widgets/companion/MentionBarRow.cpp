/*
 * Paints a button row by hand, in one of two shapes fixed by the constructor used. Painting works
 * inward from both edges: the icon or dot takes the left, the tag the right, and the title is
 * elided into what remains. Hover and highlight are separate flags with one shared background, so
 * clearing one does not undo the other.
 */
#include "widgets/companion/MentionBarRow.h"

#include <QColor>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QPainter>

#include "theme/BundledFonts.h"

namespace nolvex {
namespace {

constexpr int kMentionRowHeight = 28;
constexpr int kMentionRowPadding = 10;
constexpr int kMentionRowDot = 8;
constexpr int kMentionRowGap = 8;
constexpr int kMentionRowIconSize = 16;
constexpr qreal kMentionRowRadius = 6;
const QString kMentionNoteTag = QStringLiteral("Note");

}  // namespace

MentionBarRow::MentionBarRow(const QString& title, QRgb dot, bool note,
                             const MentionBarRowLook& look, QWidget* parent)
    : QAbstractButton(parent), dot_(dot), note_(note), look_(look) {
  setText(title);
  setCursor(Qt::PointingHandCursor);
  // A click must not take the keyboard focus away from the field being typed in.
  setFocusPolicy(Qt::NoFocus);
}

MentionBarRow::MentionBarRow(const QString& label, const MentionBarRowLook& look, QWidget* parent)
    : QAbstractButton(parent), createRow_(true), look_(look) {
  setText(label);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
}

QSize MentionBarRow::sizeHint() const {
  return QSize(fontMetrics().horizontalAdvance(text()) + 4 * kMentionRowPadding, kMentionRowHeight);
}

void MentionBarRow::setHighlighted(bool highlighted) {
  if (highlighted_ == highlighted) return;
  highlighted_ = highlighted;
  update();
}

void MentionBarRow::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void MentionBarRow::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void MentionBarRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The flags are kept while the row is disabled and merely not drawn, so the background returns
  // by itself once the row is enabled again.
  if ((hovered_ || highlighted_) && isEnabled()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(look_.hover));
    painter.drawRoundedRect(QRectF(rect()), kMentionRowRadius, kMentionRowRadius);
  }
  const QColor ink = QColor::fromRgba(isEnabled() ? look_.text : look_.muted);
  int x = kMentionRowPadding;
  const int middle = height() / 2;
  if (createRow_) {
    QFont icons(kIconFontFamily);
    icons.setPixelSize(kMentionRowIconSize);
    painter.setFont(icons);
    painter.setPen(QColor::fromRgba(look_.muted));
    painter.drawText(QRect(x, 0, kMentionRowIconSize, height()), Qt::AlignCenter,
                     QStringLiteral("add_link"));
    x += kMentionRowIconSize + kMentionRowGap;
  } else {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgb(dot_));
    painter.drawEllipse(QRectF(x, middle - kMentionRowDot / 2.0, kMentionRowDot, kMentionRowDot));
    x += kMentionRowDot + kMentionRowGap;
  }
  // The icon branch leaves its own font on the painter. The title and tag need the widget's font,
  // the same one the metrics measure with, or the elision and the tag's width would not fit.
  painter.setFont(font());
  const QFontMetrics metrics(font());
  // In a task row 200 wide with a tag 30 wide, the tag spans 160 to 190 and right falls to 152;
  // the title starts at 26 and gets 126. In a very narrow row the difference turns negative, hence
  // the clamp to 0 below.
  int right = width() - kMentionRowPadding;
  if (note_) {
    const int tagWidth = metrics.horizontalAdvance(kMentionNoteTag);
    painter.setPen(QColor::fromRgba(look_.muted));
    painter.drawText(QRect(right - tagWidth, 0, tagWidth, height()), Qt::AlignVCenter,
                     kMentionNoteTag);
    right -= tagWidth + kMentionRowGap;
  }
  painter.setPen(ink);
  painter.drawText(QRect(x, 0, std::max(0, right - x), height()), Qt::AlignVCenter,
                   metrics.elidedText(text(), Qt::ElideRight, std::max(0, right - x)));
}

}  // namespace nolvex
