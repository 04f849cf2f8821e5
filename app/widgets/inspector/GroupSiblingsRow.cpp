/*
 * Draws a group's tasks as pill-shaped buttons and hands a tapped task's id to a callback. The row
 * compares a key of what the chips show with the last one and rebuilds them all when it differs,
 * so a chip never changes after construction. Taps go through the row's stored callback, which
 * each call replaces even when the chips stay.
 */
#include "widgets/inspector/GroupSiblingsRow.h"

#include <QHBoxLayout>
#include <QPainter>
#include <exception>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "models/task/TaskBlockX.h"
#include "theme/ThemeColors.h"
#include "utils/format/DateTimeFormat.h"
#include "widgets/common/LiftedText.h"

namespace nolvex {

namespace {

constexpr int kSiblingTextPx = 12;
constexpr int kSiblingPaddingH = 10;
constexpr int kSiblingDotGap = 6;
constexpr int kSiblingGap = 6;
constexpr int kSiblingMarginH = 12;
constexpr int kSiblingMarginV = 4;
constexpr double kSiblingTintAlpha = 0.22;

}  // namespace

GroupSiblingChip::GroupSiblingChip(Container& container, const TaskBlock& task, bool current,
                                   QWidget* parent)
    : QAbstractButton(parent),
      container_(container),
      taskId_(task.id),
      color_(TaskBlockX::color(task)),
      current_(current) {
  // The button's text holds the formatted time, so sizeHint measures the same string that
  // paintEvent draws.
  setText(formatClock(task.start));
  setFixedHeight(kHeight);
  setCursor(current ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

// Measuring and painting share this font; the current chip is bold and so may need more width.
QFont GroupSiblingChip::timeFont() const {
  QFont font = this->font();
  setLiftedPixelSize(font, kSiblingTextPx);
  font.setBold(current_);
  return font;
}

QSize GroupSiblingChip::sizeHint() const {
  // The fixed part is 2 * 10 + 8 + 6 = 34 px, so a time 30 px wide gives a chip of 64 px.
  return {2 * kSiblingPaddingH + kDotSize + kSiblingDotGap +
              QFontMetrics(timeFont()).horizontalAdvance(text()),
          kHeight};
}

void GroupSiblingChip::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset centres the 1 px outline on whole pixels and keeps it inside the widget.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  if (current_) {
    QColor tint = color_;
    tint.setAlphaF(kSiblingTintAlpha);
    painter.setBrush(tint);
    painter.setPen(QPen(color_, 1));
  } else {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor::fromRgba(colors.border), 1));
  }
  painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
  painter.setPen(Qt::NoPen);
  painter.setBrush(color_);
  painter.drawEllipse(QRectF(kSiblingPaddingH, (height() - kDotSize) / 2.0, kDotSize, kDotSize));
  painter.setFont(timeFont());
  painter.setPen(QColor::fromRgba(current_ ? colors.text : colors.textMuted));
  // The text starts at 10 + 8 + 6 = 24 px, just past the dot and its gap.
  painter.drawText(QRect(kSiblingPaddingH + kDotSize + kSiblingDotGap, 0, width(), height()),
                   Qt::AlignVCenter | Qt::AlignLeft, text());
}

GroupSiblingsRow::GroupSiblingsRow(Container& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("GroupSiblingsRow"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(kSiblingMarginH, kSiblingMarginV, kSiblingMarginH, kSiblingMarginV);
  row->setSpacing(kSiblingGap);
  // The trailing stretch keeps the chips packed to the left.
  row->addStretch(1);
  hide();
}

void GroupSiblingsRow::showSiblings(const QString& currentId,
                                    const std::vector<TaskBlock>& siblings, SelectTask select) {
  // Stored ahead of the early return below, so that unchanged chips still call the newest
  // callback.
  select_ = std::move(select);
  QStringList key{currentId};
  for (const TaskBlock& task : siblings) {
    // A new start or colour must be in the key, or the chips would keep showing the old one.
    key << task.id << task.start.toString(Qt::ISODate) << QString::number(task.colorValue);
  }
  setVisible(siblings.size() > 1);
  if (key == shownKey_) return;
  shownKey_ = key;
  qDeleteAll(chips_);
  chips_.clear();
  if (siblings.size() <= 1) return;
  auto* row = static_cast<QHBoxLayout*>(layout());
  for (const TaskBlock& task : siblings) {
    const bool current = task.id == currentId;
    auto* chip = new GroupSiblingChip(container_, task, current, this);
    // Inserts before the stretch, which stays last: the first chip goes to index 0, the second to
    // 1.
    row->insertWidget(row->count() - 1, chip);
    chips_.append(chip);
    if (current) continue;
    // The id is copied because the siblings list need not outlive this call.
    connect(chip, &QAbstractButton::clicked, this, [this, id = task.id] {
      if (!select_) return;
      // An exception must not escape into Qt's event delivery, so it ends here as a diagnostic.
      try {
        select_(id);
      } catch (const std::exception& error) {
        printDiagnostic(QStringLiteral("could not select a task of the group"),
                        QString::fromUtf8(error.what()));
      }
    });
  }
}

}  // namespace nolvex
