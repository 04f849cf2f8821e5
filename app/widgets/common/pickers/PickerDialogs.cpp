#include "widgets/common/pickers/PickerDialogs.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "core/cells/Container.h"
#include "theme/AppTheme.h"
#include "theme/ThemeColors.h"
#include "widgets/filters/DialogButtons.h"
#include "widgets/filters/DialogMetrics.h"
#include "widgets/filters/DialogParts.h"

namespace nolvex {
namespace {

constexpr int kTimeTextPx = 28;

// The column of a picker: its line at the top, the body, then Cancel and OK at the right.
QVBoxLayout* pickerColumn(QWidget* dialog, const QString& line, const TarpinColors& colors,
                          QPushButton*& cancel, QPushButton*& ok) {
  dialog->setFocusPolicy(Qt::StrongFocus);
  dialog->setPalette(AppTheme::palette(colors));
  auto* column = new QVBoxLayout(dialog);
  const int pad = DialogMetrics::kPadding;
  column->setContentsMargins(pad, pad, pad, pad);
  column->setSpacing(DialogMetrics::kHeaderGap);
  QLabel* title =
      dialogText(line, DialogMetrics::kRowTitlePx, colors.textSecondary, dialog, QFont::DemiBold);
  title->setObjectName(QStringLiteral("PickerTitle"));
  title->setWordWrap(true);
  column->addWidget(title);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  cancel = dialogButton(QStringLiteral("Cancel"), DialogButtonKind::Quiet, colors, dialog);
  ok = dialogButton(QStringLiteral("OK"), DialogButtonKind::Accent, colors, dialog);
  buttons->addWidget(cancel);
  buttons->addWidget(ok);
  column->addLayout(buttons);
  return column;
}

bool confirms(const QKeyEvent* event) {
  return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

}  // namespace

DatePickerDialog::DatePickerDialog(Container& container, const DatePickRequest& request,
                                   QWidget* parent)
    : QWidget(parent),
      first_(request.first),
      last_(std::max(request.first, request.last)),
      calendar_(new QCalendarWidget(this)) {
  setObjectName(QStringLiteral("DatePickerDialog"));
  const TarpinColors& colors = container.read(themeColorsProvider).state();
  const QString line =
      request.helpText.isEmpty() ? QStringLiteral("Select date") : request.helpText;
  QVBoxLayout* column = pickerColumn(this, line, colors, cancel_, ok_);
  calendar_->setObjectName(QStringLiteral("PickerCalendar"));
  calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  calendar_->setGridVisible(false);
  calendar_->setDateRange(first_, last_);
  // A day outside the range opens on the nearest day inside it.
  calendar_->setSelectedDate(std::clamp(request.initial, first_, last_));
  column->insertWidget(1, calendar_, 1);
  connect(calendar_, &QCalendarWidget::activated, this, [this] { accept(); });
  connect(ok_, &QPushButton::clicked, this, [this] { accept(); });
  connect(cancel_, &QPushButton::clicked, this, &DatePickerDialog::cancelled);
}

void DatePickerDialog::accept() {
  emit chosen(std::clamp(calendar_->selectedDate(), first_, last_));
}

void DatePickerDialog::keyPressEvent(QKeyEvent* event) {
  if (confirms(event)) {
    accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

TimePickerDialog::TimePickerDialog(Container& container, const TimePickRequest& request,
                                   QWidget* parent)
    : QWidget(parent), field_(new QTimeEdit(this)) {
  setObjectName(QStringLiteral("TimePickerDialog"));
  const TarpinColors& colors = container.read(themeColorsProvider).state();
  const QString line = request.title.isEmpty() ? QStringLiteral("Select time") : request.title;
  QVBoxLayout* column = pickerColumn(this, line, colors, cancel_, ok_);
  field_->setObjectName(QStringLiteral("PickerTime"));
  field_->setDisplayFormat(request.use24Hour ? QStringLiteral("HH:mm") : QStringLiteral("h:mm AP"));
  field_->setTime(request.initial.isValid() ? request.initial : QTime(0, 0));
  field_->setAlignment(Qt::AlignCenter);
  field_->setButtonSymbols(QAbstractSpinBox::NoButtons);
  QFont big = field_->font();
  big.setPixelSize(kTimeTextPx);
  field_->setFont(big);
  field_->setStyleSheet(AppTheme::styleSheet(colors));
  column->insertWidget(1, field_);
  column->insertStretch(2, 1);
  connect(ok_, &QPushButton::clicked, this, [this] { emit chosen(field_->time()); });
  connect(cancel_, &QPushButton::clicked, this, &TimePickerDialog::cancelled);
}

void TimePickerDialog::keyPressEvent(QKeyEvent* event) {
  if (confirms(event)) {
    emit chosen(field_->time());
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace nolvex
