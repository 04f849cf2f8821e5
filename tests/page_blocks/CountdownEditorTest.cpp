/*
 * Tests the countdown editor with everything that depends on time under control: the clock is set
 * by hand, the time zone is Berlin, and the date and time pickers are replaced by ones that wait
 * for the test. Choosing a target takes two steps, first a date and then a time, and the test
 * answers each by calling the stored callback. That also lets it dismiss a step or delete the
 * editor in between. Targets are stored in the block's links as UTC text and shown in local time.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QVBoxLayout>

#include "core/Clock.h"
#include "support/AppFixture.h"
#include "support/ScopedTimeZone.h"
#include "widgets/common/pickers/Pickers.h"
#include "widgets/inspector/pageblocks/BlockField.h"
#include "widgets/inspector/pageblocks/CountdownEditor.h"
#include "widgets/inspector/pageblocks/EditorForBlock.h"
#include "widgets/inspector/pageblocks/GhostButton.h"

namespace nolvex {
namespace {

// Keeps each request and its answer so that a test answers when it likes.
class HeldPickers final : public Pickers {
 public:
  void pickDate(QWidget*, const DatePickRequest& request,
                std::function<void(std::optional<QDate>)> answer) override {
    dates.append(request);
    // Only the newest callback is kept; a second request replaces it, while the list of requests
    // goes on growing.
    dateAnswer = std::move(answer);
  }
  void pickTime(QWidget*, const TimePickRequest& request,
                std::function<void(std::optional<QTime>)> answer) override {
    times.append(request);
    timeAnswer = std::move(answer);
  }
  QList<DatePickRequest> dates;
  QList<TimePickRequest> times;
  std::function<void(std::optional<QDate>)> dateAnswer;
  std::function<void(std::optional<QTime>)> timeAnswer;
};

class CountdownEditorTest : public testing::AppFixture {
 protected:
  CountdownEditorTest() : pickers(std::make_shared<HeldPickers>()) {
    container().overrideWith(pickersProvider, std::shared_ptr<Pickers>(pickers));
    // Noon on 1 March 2025 in Berlin; the expected dates and remaining times are counted from
    // here.
    clock().set(QDateTime(QDate(2025, 3, 1), QTime(12, 0)));
    window = std::make_unique<QWidget>();
    new QVBoxLayout(window.get());
  }

  CountdownEditor* editorWith(const QStringList& links) {
    PageBlock block;
    block.id = QStringLiteral("c");
    block.kind = PageBlockKind::countdown;
    block.title = QStringLiteral("Launch");
    block.links = links;
    BlockEditorInput input;
    input.block = block;
    input.onChanged = [this](const PageBlock& changed) { reports.push_back(changed); };
    auto* editor = qobject_cast<CountdownEditor*>(editorForBlock(container(), input, window.get()));
    window->layout()->addWidget(editor);
    window->show();
    // A child added to a window that is already visible stays hidden at first. Tests that make
    // several editors in one window check visibility right away, so it is shown explicitly.
    editor->show();
    return editor;
  }
  // Gives a target that many seconds from the fixture's clock, in the text form the links use; a
  // negative number lies in the past.
  QString in(qint64 seconds) {
    return PageCountdownText(clock().now().addSecs(seconds));
  }
  static QString PageCountdownText(const QDateTime& at) {
    return at.toUTC().toString(Qt::ISODateWithMs);
  }

  // Declared first, so the zone is in force before the constructor body builds the clock's local
  // time.
  testing::ScopedTimeZone berlin{"Europe/Berlin"};
  std::shared_ptr<HeldPickers> pickers;
  std::unique_ptr<QWidget> window;
  std::vector<PageBlock> reports;
};

TEST_F(CountdownEditorTest, ShowsTheTimeLeftInTheLargestTwoUnits) {
  // The first case drops its 5 minutes because days and hours already fill both units. Below a
  // minute the minutes remain as "0m", and a passed target reads "Now".
  const std::vector<std::pair<qint64, QString>> cases{
      {86400 + 2 * 3600 + 5 * 60, "1d 2h"}, {2 * 3600 + 5 * 60, "2h 5m"},
      {59 * 60 + 30, "59m 30s"},            {30, "0m 30s"},
      {-60, "Now"}};
  for (const auto& [seconds, text] : cases) {
    CountdownEditor* editor = editorWith({in(seconds)});
    ASSERT_TRUE(editor->timeLeft()->isVisible()) << seconds;
    EXPECT_EQ(editor->timeLeft()->text(), text) << seconds;
    EXPECT_EQ(editor->timeLeft()->font().pixelSize(), 24);
    EXPECT_TRUE(editor->timeLeft()->font().bold());
  }
}

TEST_F(CountdownEditorTest, TheButtonShowsTheTargetInLocalTime) {
  CountdownEditor* editor = editorWith({QStringLiteral("2025-03-07T08:05:00.000Z")});
  // Berlin is one hour ahead of UTC on that day, so 08:05 becomes 09:05.
  EXPECT_EQ(editor->pickButton()->text(), QStringLiteral("2025-03-07 09:05"));
  // Month, day and time are padded to two digits, but the year is not padded to four.
  EXPECT_EQ(CountdownEditor::when(QDateTime(QDate(987, 1, 2), QTime(3, 4))),
            QStringLiteral("987-01-02 03:04"));
  EXPECT_EQ(editor->titleField()->input().hint, QStringLiteral("Counting down to\u2026"));
}

TEST_F(CountdownEditorTest, WithoutAReadableTargetTheTicksRebuildNothing) {
  // A link that is not a date, such as "soon", is treated like no link at all.
  for (const QStringList& links : {QStringList(), QStringList{QStringLiteral("soon")}}) {
    CountdownEditor* editor = editorWith(links);
    EXPECT_FALSE(editor->timeLeft()->isVisible());
    EXPECT_EQ(editor->pickButton()->text(), QStringLiteral("Pick the date"));
    const int before = editor->rebuilds();
    editor->tick();
    editor->tick();
    EXPECT_EQ(editor->rebuilds(), before);
  }
  CountdownEditor* running = editorWith({in(90)});
  const int before = running->rebuilds();
  clock().advanceSeconds(1);
  running->tick();
  // A running countdown rebuilds once per tick. 90 seconds less one is 89, shown as 1m 29s.
  EXPECT_EQ(running->rebuilds(), before + 1);
  EXPECT_EQ(running->timeLeft()->text(), QStringLiteral("1m 29s"));
}

TEST_F(CountdownEditorTest, PickingADateAndTimeStoresItInUtc) {
  CountdownEditor* editor = editorWith({});
  editor->pickTarget();
  ASSERT_EQ(pickers->dates.size(), 1);
  EXPECT_EQ(pickers->dates[0].first, QDate(2024, 1, 1));
  EXPECT_EQ(pickers->dates[0].last, QDate(2035, 1, 1));
  // Without a target the date picker opens a week after the clock's day, 1 + 7 = 8 March, and the
  // time picker at nine.
  EXPECT_EQ(pickers->dates[0].initial, QDate(2025, 3, 8));
  pickers->dateAnswer(QDate(2025, 3, 7));
  ASSERT_EQ(pickers->times.size(), 1);
  EXPECT_EQ(pickers->times[0].initial, QTime(9, 0));
  pickers->timeAnswer(QTime(9, 5));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports.back().links, QStringList{QStringLiteral("2025-03-07T08:05:00.000Z")});
  EXPECT_EQ(editor->pickButton()->text(), QStringLiteral("2025-03-07 09:05"));

  // Picked again: the pickers open on the stored target; dismissing the time keeps midnight.
  editor->pickTarget();
  EXPECT_EQ(pickers->dates.back().initial, QDate(2025, 3, 7));
  pickers->dateAnswer(QDate(2025, 3, 9));
  EXPECT_EQ(pickers->times.back().initial, QTime(9, 5));
  pickers->timeAnswer(std::nullopt);
  // Midnight on 9 March in Berlin is 23:00 UTC the day before.
  EXPECT_EQ(reports.back().links, QStringList{QStringLiteral("2025-03-08T23:00:00.000Z")});
}

TEST_F(CountdownEditorTest, DismissingTheDateChangesNothing) {
  CountdownEditor* editor = editorWith({});
  editor->pickTarget();
  pickers->dateAnswer(std::nullopt);
  EXPECT_TRUE(pickers->times.isEmpty());
  EXPECT_TRUE(reports.empty());
}

TEST_F(CountdownEditorTest, AnEditorGoneBeforeThePickersAnswerStoresNothing) {
  CountdownEditor* editor = editorWith({});
  editor->pickTarget();
  pickers->dateAnswer(QDate(2025, 3, 7));
  // Deleted between the two answers: the time callback still runs, and must notice that its editor
  // is gone.
  delete editor;
  pickers->timeAnswer(QTime(10, 0));
  EXPECT_TRUE(reports.empty());
  CountdownEditor* second = editorWith({});
  second->pickTarget();
  delete second;
  pickers->dateAnswer(QDate(2025, 3, 7));
  // The one request comes from the first half; the second editor was gone before its date was
  // answered, so no time is asked for.
  EXPECT_EQ(pickers->times.size(), 1);
}

// The opening day is held within the pickers' first and last date, so 2019 opens on the first and
// 2099 on the last.
TEST_F(CountdownEditorTest, ATargetOutsideThePickersYearsOpensOnTheNearestDay) {
  editorWith({QStringLiteral("2019-05-01T10:00:00.000Z")})->pickTarget();
  EXPECT_EQ(pickers->dates.back().initial, QDate(2024, 1, 1));
  editorWith({QStringLiteral("2099-05-01T10:00:00.000Z")})->pickTarget();
  EXPECT_EQ(pickers->dates.back().initial, QDate(2035, 1, 1));
}

}  // namespace
}  // namespace nolvex
