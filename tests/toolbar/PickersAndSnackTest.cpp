/*
 * Checks the date and time pickers and the one snack bar that a window shares among its widgets.
 * Picker dialogs are tested both on their own and through DialogPickers, which answers a callback
 * with the choice, or with an empty optional when the user backs out. Between two openings
 * settle() has to run, so that the closed dialog is really gone before the next is looked up. The
 * snack bar tests ask for the bar from different widgets and compare what they get.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>

#include "support/AppFixture.h"
#include "widgets/common/SnackBar.h"
#include "widgets/common/SnackBarHost.h"
#include "widgets/common/dialog/DialogLayer.h"
#include "widgets/common/pickers/DialogPickers.h"
#include "widgets/common/pickers/PickerDialogs.h"

namespace nolvex {
namespace {

class PickersTest : public testing::AppFixture {
 protected:
  PickersTest() {
    window_.resize(900, 700);
    window_.show();
  }

  // Finds a dialog among the window's descendants, or null. A closed dialog still awaiting
  // deletion would be found too, hence settle().
  template <class Dialog>
  Dialog* open() {
    return window_.findChild<Dialog*>();
  }

  // Clicks made straight from the test run outside any event: what they close goes only when
  // asked for.
  static void settle() {
    // Ordinary events go first, so that a deletion they ask for is still carried out by the second
    // call.
    testing::drainEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  const DatePickRequest kRequest{QStringLiteral("When should this happen?"), QDate(2025, 6, 10),
                                 QDate(2020, 1, 1), QDate(2035, 1, 1)};
  QWidget window_;
};

TEST_F(PickersTest, TheDateDialogOpensOnItsDayRefusesDaysOutsideItsRangeAndCancelsToNone) {
  DatePickerDialog dialog(container(), kRequest);
  QCalendarWidget* calendar = dialog.calendar();
  EXPECT_EQ(calendar->selectedDate(), QDate(2025, 6, 10));
  EXPECT_EQ(calendar->minimumDate(), QDate(2020, 1, 1));
  EXPECT_EQ(calendar->maximumDate(), QDate(2035, 1, 1));
  EXPECT_EQ(dialog.findChild<QLabel*>("PickerTitle")->text(), "When should this happen?");

  std::vector<QDate> chosen;
  QObject::connect(&dialog, &DatePickerDialog::chosen, [&](QDate d) { chosen.push_back(d); });
  // Days outside the range are pulled to its nearest end: 2019-05-01 is answered as 2020-01-01,
  // and 2040-05-01 as 2035-01-01.
  calendar->setSelectedDate(QDate(2019, 5, 1));
  dialog.okButton()->click();
  calendar->setSelectedDate(QDate(2040, 5, 1));
  dialog.okButton()->click();
  EXPECT_EQ(chosen, (std::vector<QDate>{QDate(2020, 1, 1), QDate(2035, 1, 1)}));

  // An initial day before the range opens on its first day.
  DatePickRequest early = kRequest;
  early.initial = QDate(2010, 3, 3);
  EXPECT_EQ(DatePickerDialog(container(), early).calendar()->selectedDate(), QDate(2020, 1, 1));
}

TEST_F(PickersTest, ThePickersAnswerOnceWithTheChoiceOrWithNone) {
  DialogPickers pickers(container());
  std::vector<std::optional<QDate>> days;
  // Every answer is appended, so the comparison below also catches a callback that runs twice or
  // not at all.
  const auto record = [&](std::optional<QDate> d) { days.push_back(d); };

  pickers.pickDate(&window_, kRequest, record);
  ASSERT_TRUE(open<DatePickerDialog>());
  open<DatePickerDialog>()->cancelButton()->click();
  settle();
  pickers.pickDate(&window_, kRequest, record);
  open<DatePickerDialog>()->calendar()->setSelectedDate(QDate(2025, 7, 1));
  open<DatePickerDialog>()->okButton()->click();
  settle();
  pickers.pickDate(&window_, kRequest, record);
  DialogLayer::of(open<DatePickerDialog>())->dismiss();  // Escape or a click beside the card
  settle();
  EXPECT_EQ(days,
            (std::vector<std::optional<QDate>>{std::nullopt, QDate(2025, 7, 1), std::nullopt}));
  EXPECT_FALSE(open<DatePickerDialog>());

  std::vector<std::optional<QTime>> times;
  pickers.pickTime(&window_, {QStringLiteral("What time?"), QTime(14, 0)},
                   [&](std::optional<QTime> t) { times.push_back(t); });
  TimePickerDialog* dialog = open<TimePickerDialog>();
  ASSERT_TRUE(dialog);
  // The request leaves out its third field, and the 24-hour form results; the test below passes
  // false there.
  EXPECT_EQ(dialog->field()->displayFormat(), "HH:mm");
  EXPECT_EQ(dialog->field()->time(), QTime(14, 0));
  dialog->field()->setTime(QTime(9, 45));
  // Return goes to the dialog itself, not to the time field, and must act like the OK button.
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(dialog, &enter);
  settle();
  EXPECT_EQ(times, (std::vector<std::optional<QTime>>{QTime(9, 45)}));

  // With no parent widget the empty answer arrives within the call itself: nothing is drained
  // before the count is checked.
  pickers.pickTime(nullptr, {}, [&](std::optional<QTime> t) { times.push_back(t); });
  EXPECT_EQ(times.size(), 2u);
  EXPECT_FALSE(times.back());
}

TEST_F(PickersTest, TheTwelveHourFormIsOffered) {
  TimePickerDialog dialog(container(), {QStringLiteral("Checkpoint for"), QTime(15, 30), false});
  EXPECT_EQ(dialog.field()->displayFormat(), "h:mm AP");
}

class SnackBarHostTest : public testing::AppFixture {};

TEST_F(SnackBarHostTest, OneSnackBarPerWindowForTheDefaultFourSeconds) {
  QWidget window;
  window.resize(600, 400);
  auto* left = new QWidget(&window);
  auto* right = new QWidget(&window);
  window.show();
  showSnackBar(container(), left, QStringLiteral("Copied"));
  // Siblings in one window must reach the same bar, which is a child of the window and not of the
  // widget that asked.
  SnackBar& bar = windowSnackBar(container(), right);
  EXPECT_EQ(&bar, &windowSnackBar(container(), left));
  EXPECT_EQ(bar.parentWidget(), &window);
  EXPECT_EQ(bar.message(), "Copied");
  EXPECT_TRUE(bar.isVisible());
  // The countdown is already running, so the time left is checked as a range rather than an exact
  // number.
  EXPECT_GT(bar.remainingMs(), 3800);
  EXPECT_LE(bar.remainingMs(), kSnackBarDefaultMs);
  // A second message replaces the first on the same bar and brings its own shorter time; it is not
  // queued.
  showSnackBar(container(), right, QStringLiteral("Saved"), 1500);
  EXPECT_EQ(bar.message(), "Saved");
  EXPECT_LE(bar.remainingMs(), 1500);
  EXPECT_EQ(window.findChildren<SnackBar*>().size(), 1);

  // A separate top-level window gets a bar of its own.
  QWidget other;
  EXPECT_NE(&windowSnackBar(container(), &other), &bar);
}

}  // namespace
}  // namespace nolvex
