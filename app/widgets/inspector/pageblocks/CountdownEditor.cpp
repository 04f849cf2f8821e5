/*
 * Shows a countdown target and the time left to it, and lets the user change that target through
 * two pickers in a row. The block itself is the only store: each rebuild derives the target anew
 * from it through PageCountdown, so the label and the button text follow the block. Rebuilds come
 * from construction, new input, timer ticks and a finished pick. The picked moment is encoded,
 * reported as a changed block, and then shown by the same rebuild.
 */
#include "widgets/inspector/pageblocks/CountdownEditor.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "core/Clock.h"
#include "core/cells/Container.h"
#include "models/page/PageCountdown.h"
#include "theme/TarpinColors.h"
#include "widgets/common/pickers/Pickers.h"
#include "widgets/inspector/pageblocks/BlockField.h"
#include "widgets/inspector/pageblocks/BlockPaint.h"
#include "widgets/inspector/pageblocks/GhostButton.h"
#include "widgets/inspector/pageblocks/MathBlockStyle.h"
#include "widgets/inspector/pageblocks/TextBlockFields.h"

namespace nolvex {

namespace MathLook = MathBlockStyle;

namespace {

// Pads to at least two characters with zeros: 7 gives "07" and 12 stays "12". A longer number
// would not be cut.
QString twoDigits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

}  // namespace

CountdownEditor::CountdownEditor(Container& container, BlockEditorInput input, QWidget* parent)
    : BlockEditor(container, std::move(input), parent),
      title_(new BlockField(container, titleInput(), this)),
      left_(new QLabel(this)),
      pick_(new GhostButton(container, QStringLiteral("calendar_today"),
                            QStringLiteral("Pick the date"), /*compact=*/true,
                            [this] { pickTarget(); }, this)),
      ticker_(new QTimer(this)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(MathLook::kCountdownGap);
  column->addWidget(title_);
  left_->setTextFormat(Qt::PlainText);
  left_->setAlignment(Qt::AlignCenter);
  left_->setFont(blockFont(MathLook::kCountdownLeftSize, QFont::Bold));
  column->addWidget(left_);
  column->addWidget(pick_, 0, Qt::AlignHCenter);
  ticker_->setInterval(MathLook::kCountdownTickMs);
  // The timer is a child of the editor and the connection has the editor as context, so ticks end
  // when it is destroyed.
  connect(ticker_, &QTimer::timeout, this, [this] { tick(); });
  ticker_->start();
  rebuild();
}

QString CountdownEditor::when(const QDateTime& local) {
  const QDate date = local.date();
  const QTime time = local.time();
  return QString::number(date.year()) + QLatin1Char('-') + twoDigits(date.month()) +
         QLatin1Char('-') + twoDigits(date.day()) + QLatin1Char(' ') + twoDigits(time.hour()) +
         QLatin1Char(':') + twoDigits(time.minute());
}

BlockFieldInput CountdownEditor::titleInput() {
  BlockFieldInput field = blockFieldInput(input(), input().block.title,
                                          QStringLiteral("Counting down to\u2026"),
                                          /*targeted=*/false);
  field.style.size = MathLook::kCountdownTitleSize;
  field.style.weight = QFont::DemiBold;
  field.onChanged = reportsTitle();
  return field;
}

QDateTime CountdownEditor::now() const { return container().read(clockProvider)->now(); }

void CountdownEditor::inputChanged() {
  title_->setInput(titleInput());
  rebuild();
}

void CountdownEditor::tick() {
  // Without a target neither the label nor the button text depends on the time, so the tick has
  // nothing to redo.
  if (PageCountdown::at(input().block)) rebuild();
}

void CountdownEditor::rebuild() {
  ++rebuilds_;
  const std::optional<QDateTime> target = PageCountdown::at(input().block);
  QPalette palette = left_->palette();
  // The colour is read again on each rebuild, so a changed theme reaches the label at the next
  // one.
  palette.setColor(QPalette::WindowText, QColor::fromRgba(blockColors(container()).text));
  left_->setPalette(palette);
  left_->setVisible(target.has_value());
  if (target) left_->setText(PageCountdown::remaining(*target, now()));
  pick_->setText(target ? when(target->toLocalTime()) : QStringLiteral("Pick the date"));
  // The button's text can change width between the prompt and a date, so the layout is told to
  // measure it again.
  pick_->updateGeometry();
}

// A stored target outside the picker's years opens it on the nearest day it offers.
void CountdownEditor::pickTarget() {
  const std::optional<QDateTime> target = PageCountdown::at(input().block);
  const std::optional<QDateTime> local =
      target ? std::optional<QDateTime>(target->toLocalTime()) : std::nullopt;
  const QDateTime present = now().toLocalTime();
  DatePickRequest dates;
  // With a present year of 2025 the range starts on 2024-01-01 and ends on a January 1, so the
  // rest of that last year is not offered. A stored 2019 date would open the picker on 2024-01-01.
  dates.first = QDate(present.date().year() - 1, 1, 1);
  dates.last = QDate(present.date().year() + MathLook::kCountdownYearsAhead, 1, 1);
  const QDate wanted =
      local ? local->date() : present.addSecs(MathLook::kCountdownDefaultAheadSeconds).date();
  dates.initial = std::clamp(wanted, dates.first, dates.last);
  const QPointer<CountdownEditor> shown(this);
  std::shared_ptr<Pickers> pickers = container().read(pickersProvider);
  pickers->pickDate(this, dates, [shown, local, pickers](std::optional<QDate> date) {
    // Cancelling the date ends the pick with the block untouched. The guarded pointer covers an
    // editor destroyed while the picker was open.
    if (!date || !shown) return;
    TimePickRequest times;
    times.initial = local ? QTime(local->time().hour(), local->time().minute()) : QTime(9, 0);
    pickers->pickTime(shown, times, [shown, date](std::optional<QTime> time) {
      if (!shown) return;
      // Cancelling only the time still stores the picked date, at 00:00. Seconds are dropped in
      // either case.
      const QDateTime chosen(*date, time ? QTime(time->hour(), time->minute()) : QTime(0, 0));
      PageBlockChanges changes;
      changes.links = QStringList{PageCountdown::encode(chosen)};
      shown->report(shown->input().block.copyWith(changes));
      shown->rebuild();
    });
  });
}

}  // namespace nolvex
