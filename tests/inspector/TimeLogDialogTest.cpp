/*
 * Drives the dialog that logs a span of worked time, and the section that lists such spans. Date
 * and time pickers are replaced in the container by scripted ones that answer at once, so a click
 * on a row has run its whole course when it returns. Spans accepted by the dialog arrive through
 * its callback in a list that the tests inspect. The section is built directly from given spans.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "support/AppFixture.h"
#include "widgets/common/pickers/Pickers.h"
#include "widgets/inspector/OutlinedActionButton.h"
#include "widgets/inspector/PickRow.h"
#include "widgets/inspector/TimeLogDialog.h"
#include "widgets/inspector/TimeLogSection.h"

namespace nolvex {
namespace {

// Answers each picker with the next scripted choice and keeps what it was asked.
class ScriptedLogPickers final : public Pickers {
 public:
  // The request is stored before the answer is given, and the answer runs before this returns. An
  // empty optional stands for a cancelled picker.
  void pickDate(QWidget*, const DatePickRequest& request,
                std::function<void(std::optional<QDate>)> answer) override {
    dates.push_back(request);
    answer(dayAnswer);
  }
  void pickTime(QWidget*, const TimePickRequest& request,
                std::function<void(std::optional<QTime>)> answer) override {
    times.push_back(request);
    answer(timeAnswer);
  }

  std::optional<QDate> dayAnswer;
  std::optional<QTime> timeAnswer;
  std::vector<DatePickRequest> dates;
  std::vector<TimePickRequest> times;
};

class TimeLogDialogTest : public testing::AppFixture {
 protected:
  TimeLogDialogTest() : pickers_(std::make_shared<ScriptedLogPickers>()) {
    // Set before a dialog is opened, so that its rows meet the scripted pickers. The test shares
    // ownership and can change the answers later.
    container().overrideWith(pickersProvider, std::shared_ptr<Pickers>(pickers_));
  }
  TimeLogDialog* open() {
    return openTimeLogDialog(
        container(), &window_,
        [this](const QDateTime& start, const QDateTime& end) { logged.emplace_back(start, end); });
  }

  std::shared_ptr<ScriptedLogPickers> pickers_;
  QWidget window_;
  std::vector<std::pair<QDateTime, QDateTime>> logged;
};

TEST_F(TimeLogDialogTest, OpensWithTheLastHalfHourAndLogsItOnce) {
  TimeLogDialog* dialog = open();
  EXPECT_EQ(dialog->windowTitle(), "Log time");
  EXPECT_EQ(dialog->end(), testing::defaultTestNow());
  // The clock stands at 10:15, so the proposed span runs from 09:45 to 10:15.
  EXPECT_EQ(dialog->start(), testing::defaultTestNow().addSecs(-30 * 60));
  EXPECT_EQ(dialog->startRow()->value(), "Jun 10, 09:45");
  EXPECT_EQ(dialog->endRow()->value(), "Jun 10, 10:15");
  EXPECT_TRUE(dialog->warning()->isHidden());
  ASSERT_TRUE(dialog->logButton()->isEnabled());
  dialog->logButton()->click();
  testing::drainEvents();
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged.front().first, testing::defaultTestNow().addSecs(-30 * 60));
  EXPECT_EQ(logged.front().second, testing::defaultTestNow());
}

TEST_F(TimeLogDialogTest, AnEndAtTheStartWarnsAndCannotBeLogged) {
  TimeLogDialog* dialog = open();
  // An equal end already counts as wrong: the end has to lie strictly after the start.
  dialog->setEnd(dialog->start());
  EXPECT_FALSE(dialog->warning()->isHidden());
  EXPECT_EQ(dialog->warning()->text(), "End has to be after start");
  EXPECT_FALSE(dialog->logButton()->isEnabled());
  // accept() is called directly because the disabled button stops only clicks. The dialog itself
  // must refuse the span.
  dialog->accept();
  testing::drainEvents();
  EXPECT_TRUE(logged.empty());
}

TEST_F(TimeLogDialogTest, CancelAndEscapeLogNothing) {
  TimeLogDialog* cancelled = open();
  // Cancel is found as the first QPushButton among the children, so this depends on the order of
  // the buttons.
  cancelled->findChildren<QPushButton*>().front()->click();
  TimeLogDialog* escaped = open();
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(escaped, &escape);
  testing::drainEvents();
  EXPECT_TRUE(logged.empty());
}

TEST_F(TimeLogDialogTest, APickRowTakesADayThenATimeWithinTheCentury) {
  TimeLogDialog* dialog = open();
  dialog->show();
  pickers_->dayAnswer = QDate(2025, 6, 9);
  pickers_->timeAnswer = QTime(22, 5);
  dialog->startRow()->click();
  ASSERT_EQ(pickers_->dates.size(), 1u);
  // The pickers start from the row's present value, 10 June at 09:45.
  EXPECT_EQ(pickers_->dates.front().initial, QDate(2025, 6, 10));
  EXPECT_EQ(pickers_->dates.front().first, QDate(2000, 1, 1));
  EXPECT_EQ(pickers_->dates.front().last, QDate(2100, 1, 1));
  ASSERT_EQ(pickers_->times.size(), 1u);
  EXPECT_EQ(pickers_->times.front().initial, QTime(9, 45));
  EXPECT_EQ(dialog->start(), QDateTime(QDate(2025, 6, 9), QTime(22, 5)));

  // The day picker still answers 9 June while the time picker now cancels. The end stays as it
  // was, so a day without a time changes nothing.
  pickers_->timeAnswer.reset();
  dialog->endRow()->click();
  EXPECT_EQ(dialog->end(), testing::defaultTestNow());
  dialog->reject();
}

TEST_F(TimeLogDialogTest, TheSectionListsTheNewestSpansUnderItsSummary) {
  const QDateTime nine(QDate(2025, 3, 4), QTime(9, 0));
  TimeLogSection empty(container(), {}, nullptr);
  EXPECT_TRUE(empty.summary()->isHidden());
  EXPECT_TRUE(empty.shownRows().isEmpty());
  auto* add = empty.findChild<OutlinedActionButton*>();
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add->text(), "Log time");

  // The spans are given out of order. They last 60, 20 and 10 minutes, 90 in all, and the third
  // runs from 08:00 to 08:10 on 4 March. Sorted newest first, it comes last.
  TimeLogSection section(container(),
                         {{nine, nine.addSecs(3600)},
                          {nine.addDays(1), nine.addDays(1).addSecs(20 * 60)},
                          {nine.addSecs(-3600), nine.addSecs(-3000)}},
                         nullptr);
  EXPECT_EQ(section.summary()->text(), "1h 30m logged · 3 segments");
  const auto rows = section.shownRows();
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[0].first, "Mar 5, 09:00 → 09:20");
  EXPECT_EQ(rows[1].first, "Mar 4, 09:00 → 10:00");
  EXPECT_EQ(rows[1].second, "1h");
  EXPECT_EQ(rows[2].second, "10m");
}

}  // namespace
}  // namespace nolvex
