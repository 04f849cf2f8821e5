/*
 * A checkbox row with wrapped text whose height depends on its width. Measuring and painting both
 * break the text with elidedLines() at the width given by textWidth(), so the height reserved
 * matches the lines drawn. Changing the box size or gap for one of them alone would break that
 * match.
 */
#include "widgets/filters/CheckRow.h"

#include <QPainter>
#include <algorithm>

#include "widgets/common/ElidedLines.h"
#include "widgets/common/dialog/DialogMetrics.h"
#include "widgets/common/icons/ThemedIcon.h"

namespace nolvex {
namespace {

constexpr int kBoxPx = 18;
constexpr int kGap = 8;
constexpr int kPadY = 6;

}  // namespace

CheckRow::CheckRow(const QString& text, bool checked, int maxLines, const TarpinColors& colors,
                   QWidget* parent)
    : QAbstractButton(parent), maxLines_(maxLines), colors_(colors) {
  setCheckable(true);
  setChecked(checked);
  setText(text);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  QFont rowFont = font();
  rowFont.setPixelSize(DialogMetrics::kRowTitlePx);
  setFont(rowFont);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // Without this flag layouts would not ask heightForWidth(), and wrapped text would get the
  // height of the size hint.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

int CheckRow::textWidth(int width) const {
  // A width of 320 leaves 294 for the text; the floor of 1 keeps the width positive in a row
  // narrower than its box.
  return std::max(1, width - kBoxPx - kGap);
}

QString CheckRow::shownText() const {
  return elidedLines(text(), font(), textWidth(width()), maxLines_);
}

QSize CheckRow::sizeHint() const {
  return QSize(kBoxPx + kGap + fontMetrics().horizontalAdvance(text()), heightForWidth(320));
}

int CheckRow::heightForWidth(int width) const {
  const int lines =
      static_cast<int>(elidedLines(text(), font(), textWidth(width), maxLines_).count(u'\n')) + 1;
  // With a line spacing of 17, one line gives 18 + 12 = 30, as the box is taller, and two lines
  // give 34 + 12 = 46.
  return std::max(kBoxPx, lines * fontMetrics().lineSpacing()) + 2 * kPadY;
}

void CheckRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box(0, (height() - kBoxPx) / 2.0, kBoxPx, kBoxPx);
  ThemedIcon::paintGlyph(
      painter, box,
      isChecked() ? QStringLiteral("check_box") : QStringLiteral("check_box_outline_blank"), kBoxPx,
      QColor::fromRgba(isChecked() ? colors_.accent2 : colors_.textMuted));
  painter.setPen(QColor::fromRgba(colors_.text));
  const QRect textRect(kBoxPx + kGap, 0, textWidth(width()), height());
  painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, shownText());
}

}  // namespace nolvex
