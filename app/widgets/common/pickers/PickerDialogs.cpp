/*
 * Builds the date and time dialogs from a shared column of title, body and buttons, coloured from
 * the theme as it is when the dialog is made. Each constructor has the column made first, which
 * also creates the two buttons, then slips its own field in between and connects the signals. OK
 * and the Return or Enter key both emit chosen, and Cancel emits cancelled. Neither dialog closes
 * itself; that is left to whoever listens.
 */
#include "widgets/common/pickers/PickerDialogs.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTextCharFormat>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/cells/Container.h"
#include "theme/AppTheme.h"
#include "theme/ThemeColors.h"
#include "widgets/common/dialog/DialogButtons.h"
#include "widgets/common/dialog/DialogMetrics.h"
#include "widgets/common/dialog/DialogParts.h"
#include "widgets/common/icons/IconGlyph.h"

namespace nolvex {
namespace {

constexpr int kTimeTextPx = 28;
constexpr int kArrowPx = 20;

// The column of a picker: its line at the top, the body, then Cancel and OK at the right.
QVBoxLayout* pickerColumn(QWidget* dialog, const QString& line, const TarpinColors& colors,
                          QPushButton*& cancel, QPushButton*& ok) {
  // Lets the dialog itself take the keyboard focus, so that its key handler can hear Return
  // without a child being focused.
  dialog->setFocusPolicy(Qt::StrongFocus);
  dialog->setPalette(AppTheme::palette(colors));
  // Only the title (index 0) and the button row (index 1) are added here. Callers insert their
  // body at index 1, which pushes the buttons down, so a new item before it would shift those
  // positions.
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

// Draws the glyph into a transparent square pixmap, since a tool button takes an icon and not a
// font glyph.
QIcon glyphIcon(const QString& glyph, QRgb color) {
  QPixmap pixmap(kArrowPx, kArrowPx);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  drawIconGlyph(painter, glyph, QPointF(0, 0), kArrowPx, QColor::fromRgba(color));
  return QIcon(pixmap);
}

// The calendar in the colour set: every day in the text colour, muted day names, the chosen day
// on the second accent, and a navigation bar on the card's colour with the icon font's arrows.
void themeCalendar(QCalendarWidget* calendar, const TarpinColors& colors) {
  QTextCharFormat days;
  days.setForeground(QColor::fromRgba(colors.text));
  // Set day by day because the calendar otherwise gives weekend days a colour of their own.
  for (int day = Qt::Monday; day <= Qt::Sunday; ++day) {
    calendar->setWeekdayTextFormat(static_cast<Qt::DayOfWeek>(day), days);
  }
  QTextCharFormat header;
  header.setForeground(QColor::fromRgba(colors.textMuted));
  calendar->setHeaderTextFormat(header);
  QPalette palette = calendar->palette();
  palette.setColor(QPalette::Highlight, QColor::fromRgba(colors.accent2));
  palette.setColor(QPalette::HighlightedText, QColor::fromRgba(colors.raised));
  calendar->setPalette(palette);
  // The bar and its arrows are Qt's own inner widgets, reachable only by object name. Where a name
  // isn't found, that part keeps its default look.
  if (auto* bar = calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"))) {
    bar->setStyleSheet(
        QStringLiteral("#qt_calendar_navigationbar { background: %1; }"
                       " QToolButton { color: %2; background: transparent; border: none;"
                       " padding: 4px; font-weight: 600; }"
                       " QToolButton:hover { background: %3; border-radius: 6px; }")
            .arg(cssColor(colors.raised), cssColor(colors.text), cssColor(colors.surface)));
  }
  if (auto* previous = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_prevmonth"))) {
    previous->setIcon(glyphIcon(QStringLiteral("chevron_left"), colors.textSecondary));
  }
  if (auto* next = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth"))) {
    next->setIcon(glyphIcon(QStringLiteral("chevron_right"), colors.textSecondary));
  }
}

// Qt reports the main key as Return and the keypad's as Enter.
bool confirms(const QKeyEvent* event) {
  return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

}  // namespace

// A range whose last day comes before its first shrinks to the first day alone: 10 May to 3 May
// becomes 10 May to 10 May. This also keeps the clamps valid, as they need a lower bound no
// greater than the upper. The member order matters, since first_ is set before last_.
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
  themeCalendar(calendar_, colors);
  // With a range of 5 to 20 May, an initial 28 May opens on the 20th and 2 May on the 5th.
  calendar_->setDateRange(first_, last_);
  // A day outside the range opens on the nearest day inside it.
  calendar_->setSelectedDate(std::clamp(request.initial, first_, last_));
  // Between title and buttons, with the stretch that gives the calendar the spare height.
  column->insertWidget(1, calendar_, 1);
  // Activated comes from a double click or Return on a day; a single click only moves the
  // selection, which OK then confirms.
  connect(calendar_, &QCalendarWidget::activated, this, [this] { accept(); });
  connect(ok_, &QPushButton::clicked, this, [this] { accept(); });
  connect(cancel_, &QPushButton::clicked, this, &DatePickerDialog::cancelled);
}

void DatePickerDialog::accept() {
  // Clamped again on the way out, so the day answered lies in the range whatever the calendar
  // holds.
  emit chosen(std::clamp(calendar_->selectedDate(), first_, last_));
}

void DatePickerDialog::keyPressEvent(QKeyEvent* event) {
  if (confirms(event)) {
    accept();
    return;
  }
  // Other keys take the default path, where the widget ignores them and they can travel on to its
  // parent.
  QWidget::keyPressEvent(event);
}

// The buttons get their values inside pickerColumn, through references, so they can't be connected
// before that call.
TimePickerDialog::TimePickerDialog(Container& container, const TimePickRequest& request,
                                   QWidget* parent)
    : QWidget(parent), field_(new QTimeEdit(this)) {
  setObjectName(QStringLiteral("TimePickerDialog"));
  const TarpinColors& colors = container.read(themeColorsProvider).state();
  const QString line = request.title.isEmpty() ? QStringLiteral("Select time") : request.title;
  QVBoxLayout* column = pickerColumn(this, line, colors, cancel_, ok_);
  field_->setObjectName(QStringLiteral("PickerTime"));
  // A time of 15:05 reads "15:05" in the first form and "3:05 PM" in the second.
  field_->setDisplayFormat(request.use24Hour ? QStringLiteral("HH:mm") : QStringLiteral("h:mm AP"));
  // An invalid initial time starts the field at midnight.
  field_->setTime(request.initial.isValid() ? request.initial : QTime(0, 0));
  field_->setAlignment(Qt::AlignCenter);
  field_->setButtonSymbols(QAbstractSpinBox::NoButtons);
  QFont big = field_->font();
  big.setPixelSize(kTimeTextPx);
  field_->setFont(big);
  field_->setStyleSheet(AppTheme::styleSheet(colors));
  column->insertWidget(1, field_);
  // Takes up the spare height below the field, keeping it under the title and the buttons at the
  // bottom.
  column->insertStretch(2, 1);
  connect(ok_, &QPushButton::clicked, this, [this] { emit chosen(field_->time()); });
  connect(cancel_, &QPushButton::clicked, this, &TimePickerDialog::cancelled);
}

void TimePickerDialog::keyPressEvent(QKeyEvent* event) {
  if (confirms(event)) {
    // Sends the field's time as it stands, just as OK does; no range applies here, unlike for
    // days.
    emit chosen(field_->time());
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace nolvex
