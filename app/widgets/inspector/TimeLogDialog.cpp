/*
 * Edits a start and an end time and passes them to a callback once the user accepts. The pickers
 * write through setStart() and setEnd(), and both end in refresh(), which redraws the rows and
 * decides whether "Log" is enabled. openTimeLogDialog() ties the dialog to its callback: it shows
 * the dialog without blocking, and the span is delivered later from the accepted signal.
 */
#include "widgets/inspector/TimeLogDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "core/Clock.h"
#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "models/inspector/TimeLog.h"
#include "theme/ThemeColors.h"
#include "utils/format/DateTimeFormat.h"
#include "widgets/common/pickers/Pickers.h"
#include "widgets/inspector/PickRow.h"
#include "widgets/inspector/SmallSectionParts.h"
#include "widgets/inspector/SmallSectionStyle.h"

namespace nolvex {

namespace {

const QDate kTimeLogFirstDay(2000, 1, 1);
const QDate kTimeLogLastDay(2100, 1, 1);

}  // namespace

TimeLogDialog::TimeLogDialog(Container& container, QWidget* parent)
    : QDialog(parent), container_(container) {
  setObjectName(QStringLiteral("TimeLogDialog"));
  setWindowTitle(QStringLiteral("Log time"));
  setModal(true);
  const QDateTime now = container_.read(clockProvider)->now().toLocalTime();
  end_ = now;
  // The offset is negative seconds: a default of 30 minutes gives -1800, which puts the start half
  // an hour before the end.
  start_ = now.addSecs(-60 * SmallSectionStyle::kTimeLogDefaultMinutes);

  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  useRaisedDialogColors(container_, this);
  auto* column = new QVBoxLayout(this);
  column->setSpacing(SmallSectionStyle::kTimeLogDialogSpacing);
  auto* title = new QLabel(QStringLiteral("Log time"), this);
  title->setTextFormat(Qt::PlainText);
  QFont titleFont = title->font();
  titleFont.setBold(true);
  title->setFont(titleFont);
  column->addWidget(title);
  startRow_ = new PickRow(container_, QStringLiteral("Start"), this);
  endRow_ = new PickRow(container_, QStringLiteral("End"), this);
  connect(startRow_, &QAbstractButton::clicked, this, [this] { pick(true); });
  connect(endRow_, &QAbstractButton::clicked, this, [this] { pick(false); });
  column->addWidget(startRow_);
  column->addWidget(endRow_);
  warning_ = new QLabel(this);
  warning_->setTextFormat(Qt::PlainText);
  QPalette warningPalette = warning_->palette();
  warningPalette.setColor(QPalette::WindowText, QColor::fromRgba(colors.danger));
  warning_->setPalette(warningPalette);
  column->addWidget(warning_);

  auto* actions = new QHBoxLayout;
  actions->addStretch(1);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  log_ = new QPushButton(QStringLiteral("Log"), this);
  // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
  // one of them.
  cancel->setAutoDefault(false);
  log_->setAutoDefault(false);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(log_, &QPushButton::clicked, this, &QDialog::accept);
  actions->addWidget(cancel);
  actions->addWidget(log_);
  column->addLayout(actions);
  setMinimumWidth(SmallSectionStyle::kTimeLogDialogWidth);
  refresh();
}

void TimeLogDialog::setStart(const QDateTime& start) {
  start_ = start;
  refresh();
}

void TimeLogDialog::setEnd(const QDateTime& end) {
  end_ = end;
  refresh();
}

// The warning label and the "Log" button both follow from one string, so the button is disabled
// exactly when a warning is shown.
void TimeLogDialog::refresh() {
  startRow_->setValue(formatDateTime(start_));
  endRow_->setValue(formatDateTime(end_));
  const QString warning = timeLogRangeWarning(start_, end_);
  warning_->setText(warning);
  warning_->setVisible(!warning.isEmpty());
  log_->setEnabled(warning.isEmpty());
}

void TimeLogDialog::pick(bool isStart) {
  // Taken before the pickers open, so the time picker offers the old time of day even after
  // another day has been chosen.
  const QDateTime current = isStart ? start_ : end_;
  const std::shared_ptr<Pickers> pickers = container_.read(pickersProvider);
  DatePickRequest dateRequest;
  dateRequest.initial = current.date();
  dateRequest.first = kTimeLogFirstDay;
  dateRequest.last = kTimeLogLastDay;
  // The pickers answer later, and the dialog may have been closed and deleted by then; the guard
  // turns null in that case.
  QPointer<TimeLogDialog> guard(this);
  pickers->pickDate(
      this, dateRequest, [guard, pickers, isStart, current](std::optional<QDate> day) {
        // Cancelling the date ends the whole change, and no time picker opens over a dialog that
        // is already hidden.
        if (!day || !guard || !guard->isVisible()) return;
        TimePickRequest timeRequest;
        timeRequest.initial = QTime(current.time().hour(), current.time().minute());
        pickers->pickTime(guard, timeRequest, [guard, isStart, day](std::optional<QTime> time) {
          if (!time || !guard) return;
          // Seconds are dropped: with the time 14:23:45, the picker starts at 14:23 and confirming
          // it stores 14:23:00.
          const QDateTime chosen(*day, QTime(time->hour(), time->minute()));
          if (isStart) {
            guard->setStart(chosen);
          } else {
            guard->setEnd(chosen);
          }
        });
      });
}

TimeLogDialog* openTimeLogDialog(Container& container, QWidget* over, TimeLogCallback log) {
  auto* dialog = new TimeLogDialog(container, over ? over->window() : nullptr);
  // The dialog deletes itself when closed, so the returned pointer must not be kept beyond that.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(dialog, &QDialog::accepted, dialog, [dialog, log = std::move(log)] {
    // accept() can also be called without going through the "Log" button, so the range is checked
    // again before anything is logged.
    if (!log || !timeLogRangeWarning(dialog->start(), dialog->end()).isEmpty()) return;
    // The callback runs inside a slot, and an exception must not travel on into Qt's event loop.
    try {
      log(dialog->start(), dialog->end());
    } catch (const std::exception& error) {
      printDiagnostic(QStringLiteral("could not log the time"), QString::fromUtf8(error.what()));
    } catch (...) {
      printDiagnostic(QStringLiteral("could not log the time"), QStringLiteral("unknown error"));
    }
  });
  dialog->open();
  return dialog;
}

}  // namespace nolvex
