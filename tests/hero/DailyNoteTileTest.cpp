/*
 * Checks the daily note tile and the text helpers behind it: day labels, checklist decoding,
 * stepping between days, delayed saving and the date dialog. The tile follows the day held in
 * dailyNoteDayProvider and saves typed text through a timer that the tests move by hand, so no
 * real time passes. Stored notes are read back from the marker store, not from the tile. A step to
 * another day shows in the label and the field after the events are drained.
 */
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QUuid>

#include "core/Clock.h"
#include "data/tables/DailyNotes.h"
#include "state/repository/MarkerStore.h"
#include "state/repository/NoteCells.h"
#include "state/repository/TaskRepository.h"
#include "support/AppFixture.h"
#include "support/HandSaveTimer.h"
#include "support/ScopedTimeZone.h"
#include "widgets/common/pickers/Pickers.h"
#include "widgets/hero/DailyNoteTexts.h"
#include "widgets/hero/DailyNoteTile.h"
#include "widgets/hero/HeroIconButton.h"

namespace nolvex {
namespace {

// Stands in for the date and time dialogs. It answers before pickDate returns, so the request and
// the chosen day are both in place when the caller's method ends.
class NotePickers final : public Pickers {
 public:
  void pickDate(QWidget*, const DatePickRequest& request,
                std::function<void(std::optional<QDate>)> answer) override {
    asked = request;
    answer(reply);
  }
  void pickTime(QWidget*, const TimePickRequest&,
                std::function<void(std::optional<QTime>)> answer) override {
    answer(std::nullopt);
  }
  std::optional<DatePickRequest> asked;
  // Handed back as the picked day; left empty, it answers that no day was picked.
  std::optional<QDate> reply;
};

TEST(DailyNoteTexts, DayLabelsCountCalendarDays) {
  // Ten in the morning makes counting hours give wrong labels: the start of tomorrow is just 14
  // hours ahead, less than a full day, yet it must read "Tomorrow".
  const QDateTime now(QDate(2026, 8, 25), QTime(10, 0));
  struct Case {
    int days;
    const char* label;
  };
  for (const Case& c : std::vector<Case>{{0, "Today · Aug 25"},
                                         {1, "Tomorrow · Aug 26"},
                                         {-1, "Yesterday · Aug 24"},
                                         {-5, "Aug 20, 2026"}}) {
    EXPECT_EQ(dailyNoteDayLabel(now.date().addDays(c.days).startOfDay(), now),
              QString::fromUtf8(c.label));
  }
}

TEST(DailyNoteTexts, ChecklistDecodingAndChanges) {
  // Empty text, text that is not JSON, an object in place of an array, and an array holding no
  // objects each decode to an empty list and not to an error.
  for (const char* text : {"", "oops", "{\"id\":\"a\"}", "[1, \"x\"]"}) {
    EXPECT_TRUE(decodeDailyChecklist(QString::fromUtf8(text)).isEmpty()) << text;
  }
  const auto two = decodeDailyChecklist(
      R"([{"id":"a","text":"Milk","done":false},7,{"id":"b","text":"Bread","done":true}])");
  // The 7 between the two objects is skipped, and the lines around it survive.
  ASSERT_EQ(two.size(), 2);
  EXPECT_EQ(openChecklistLines(two), 1);
  // A line of blanks gives no list at all, so a caller can tell "nothing to add" from a changed
  // list.
  EXPECT_FALSE(checklistWithLine(two, QStringLiteral("   ")).has_value());
  const auto added = checklistWithLine(two, QStringLiteral("  Eggs "));
  ASSERT_TRUE(added.has_value());
  ASSERT_EQ(added->size(), 3);
  EXPECT_EQ(added->back().text, "Eggs");
  EXPECT_EQ(added->back().effort, TaskEffort::none);
  // A new line gets a random (version 4) UUID as its id.
  EXPECT_EQ(QUuid(added->back().id).version(), QUuid::Random);
  // The helpers return a changed list and leave `two` as it was, so each check starts from the
  // same two lines.
  EXPECT_TRUE(checklistToggled(two, "a").front().done);
  EXPECT_EQ(checklistToggled(two, "a").front().text, "Milk");
  EXPECT_EQ(checklistWithout(two, "a").size(), 1);
}

class DailyNoteTiles : public testing::AppFixture {
 protected:
  // The tile owns the timer, but the clock behind it is shared with the fixture. A test can
  // therefore move the time by hand and still look at the clock once the tile is gone.
  std::unique_ptr<DailyNoteTile> makeTile() {
    auto tile = std::make_unique<DailyNoteTile>(
        container(), std::make_unique<testing::HandSaveTimer>(saveClock));
    testing::drainEvents();
    return tile;
  }

  MarkerStore& markers() { return container().read(taskRepositoryProvider)->markers(); }

  // Gives no value both when the read fails and when the day has no note.
  std::optional<QString> storedOn(const QDate& date) {
    auto note = markers().getDailyNote(date.startOfDay());
    if (!note.ok() || !note.value()) return std::nullopt;
    return note.value()->description;
  }

  // Replaces the whole text, so each call passes everything the field should hold, not just the
  // new keys.
  void type(DailyNoteTile& tile, const QString& text) {
    tile.field().setPlainText(text);
  }

  QDate today() { return clock().now().date(); }

  std::shared_ptr<testing::HandSaveTimer::Clock> saveClock =
      std::make_shared<testing::HandSaveTimer::Clock>();
};

TEST_F(DailyNoteTiles, HeaderStepsByCalendarDays) {
  auto tile = makeTile();
  EXPECT_TRUE(tile->dayLabel().startsWith("Today · "));
  // The tile itself is not shown here, so isVisible() would be false whatever the tile decided;
  // isHidden() tells whether this button was hidden explicitly.
  EXPECT_TRUE(tile->backToToday().isHidden());
  tile->dayBefore().click();
  testing::drainEvents();
  EXPECT_TRUE(tile->dayLabel().startsWith("Yesterday · "));
  EXPECT_FALSE(tile->backToToday().isHidden());
  tile->backToToday().click();
  // No drain stands between the two clicks, so this step must count from the day the first one has
  // just set.
  tile->dayAfter().click();
  testing::drainEvents();
  EXPECT_TRUE(tile->dayLabel().startsWith("Tomorrow · "));
}

TEST_F(DailyNoteTiles, ArrowsCrossADaylightSavingChange) {
  // The zone is set before the dates are built, because local QDateTime values depend on it.
  testing::ScopedTimeZone berlin("Europe/Berlin");
  clock().set(QDateTime(QDate(2026, 3, 29), QTime(10, 0)));
  // March 29 has 23 hours in this zone. Going back 24 hours from the start of March 30 would land
  // at 23:00 on March 28 and skip a day, so steps have to count dates.
  container().set(dailyNoteDayProvider, QDate(2026, 3, 29).startOfDay());
  auto tile = makeTile();
  tile->dayAfter().click();
  testing::drainEvents();
  EXPECT_EQ(tile->dayLabel(), QStringLiteral("Tomorrow · Mar 30"));
  tile->dayBefore().click();
  tile->dayBefore().click();
  testing::drainEvents();
  EXPECT_EQ(tile->dayLabel(), QStringLiteral("Yesterday · Mar 28"));
}

TEST_F(DailyNoteTiles, PastMidnightTheTileKeepsItsDay) {
  auto tile = makeTile();
  // today() follows the clock, so the shown day is kept before the clock moves on.
  const QDate shown = today();
  clock().set(clock().now().addDays(1));
  type(*tile, QString());
  container().set(dailyNoteDayProvider, shown.startOfDay());
  tile->setChecklistMode(false);
  // The tile stays on its day, and the label is worked out against the new time, so the same day
  // now reads as yesterday.
  EXPECT_TRUE(tile->dayLabel().startsWith("Yesterday · "));
  EXPECT_FALSE(tile->backToToday().isHidden());
}

TEST_F(DailyNoteTiles, ABurstOfTypingSavesOnceForItsDay) {
  auto tile = makeTile();
  type(*tile, "a");
  saveClock->advance(300);
  type(*tile, "ab");
  // The second change at 300 ms starts the 600 ms delay again, so the save is due at 900. At 899
  // nothing is stored; one more millisecond stores "ab".
  saveClock->advance(599);
  EXPECT_EQ(storedOn(today()), std::nullopt);
  saveClock->advance(1);
  EXPECT_EQ(storedOn(today()), QStringLiteral("ab"));
}

TEST_F(DailyNoteTiles, StepsAwaySaveTheTextForTheDayLeft) {
  auto tile = makeTile();
  type(*tile, "plans");
  tile->dayAfter().click();
  testing::drainEvents();
  // Runs well past the delay, so a save still waiting would come out now and show up under the
  // wrong day.
  saveClock->advance(1000);
  EXPECT_EQ(storedOn(today()), QStringLiteral("plans"));
  EXPECT_EQ(storedOn(today().addDays(1)), std::nullopt);
  EXPECT_EQ(tile->field().toPlainText(), QString());
}

TEST_F(DailyNoteTiles, ClosingWithinTheDelayKeepsTheLastKeys) {
  auto tile = makeTile();
  type(*tile, "last words");
  // Destroying the tile writes the waiting text at once; the clock has not moved since the typing.
  tile.reset();
  EXPECT_EQ(storedOn(today()), QStringLiteral("last words"));
  // A dueAt of zero or more would mean that a save is still waiting after its tile is gone.
  EXPECT_FALSE(saveClock->dueAt >= 0);
}

TEST_F(DailyNoteTiles, AFocusedFieldIsNotOverwrittenOnceTakenIn) {
  ASSERT_TRUE(markers().setDailyNote(QStringLiteral("stored"), today().startOfDay()).ok());
  auto tile = makeTile();
  tile->show();
  EXPECT_EQ(tile->field().toPlainText(), "stored");
  tile->field().setFocus();
  QApplication::setActiveWindow(tile.get());
  testing::drainEvents();
  // Without focus the field would be free to take the stored text, and the rest of the test would
  // prove nothing.
  ASSERT_TRUE(tile->field().hasFocus());
  type(*tile, "stored and typing");
  ASSERT_TRUE(markers().setDailyNote(QStringLiteral("from elsewhere"), today().startOfDay()).ok());
  testing::drainEvents();
  EXPECT_EQ(tile->field().toPlainText(), "stored and typing");
}

TEST_F(DailyNoteTiles, TheNoteReadsAtOnePointFourLines) {
  auto tile = makeTile();
  tile->field().setPlainText(QStringLiteral("one\ntwo\nthree"));
  const QTextDocument& document = *tile->field().document();
  const QRectF first = document.documentLayout()->blockBoundingRect(document.firstBlock());
  const QRectF second = document.documentLayout()->blockBoundingRect(document.firstBlock().next());
  const double natural = QFontMetricsF(document.defaultFont()).height();
  // Each line of the text is a block of its own, so a block's height is the line height. Half a
  // pixel is left for rounding.
  EXPECT_NEAR(first.height(), natural * 1.4, 0.5);
  EXPECT_NEAR(second.height(), natural * 1.4, 0.5);
}

TEST_F(DailyNoteTiles, ChecklistBadgeAndMalformedLists) {
  auto tile = makeTile();
  EXPECT_EQ(tile->listToggle().badge(), 0);
  EXPECT_EQ(tile->listToggle().toolTip(), "A list for today");
  EXPECT_FALSE(tile->checklist().emptyText().isHidden());
  EXPECT_EQ(tile->checklist().emptyText().text(), "Nothing on the list yet.");

  ChecklistItem a{"a", "Milk"};
  ChecklistItem b{"b", "Bread"};
  const QDate tomorrow = today().addDays(1);
  ASSERT_TRUE(markers().setDailyNoteChecklist({a, b}, tomorrow.startOfDay()).ok());
  tile->_goTo(tomorrow);
  testing::drainEvents();
  // Both lines are open, and the badge counts open lines.
  EXPECT_EQ(tile->listToggle().badge(), 2);
  EXPECT_EQ(tile->listToggle().toolTip(), "2 left today");

  tile->checklist().input().setText("   ");
  tile->checklist().add();
  // A blank entry is refused and stays in the input, whereas an accepted one clears it, as checked
  // at the end.
  EXPECT_EQ(tile->checklist().input().text(), "   ");

  // The whole new list goes to the day shown.
  tile->_goTo(today());
  testing::drainEvents();
  tile->setChecklistMode(true);
  tile->checklist().input().setText("Eggs");
  tile->checklist().add();
  testing::drainEvents();
  auto after = markers().getDailyNote(today().startOfDay());
  ASSERT_TRUE(after.ok() && after.value());
  const auto lines = decodeDailyChecklist(after.value()->checklistJson);
  // Just the new line is there: Milk and Bread stay with tomorrow.
  ASSERT_EQ(lines.size(), 1);
  EXPECT_EQ(lines.front().text, "Eggs");
  EXPECT_EQ(tile->checklist().input().text(), QString());
}

TEST_F(DailyNoteTiles, TheDateDialogAsksAroundTheShownYear) {
  auto pickers = std::make_shared<NotePickers>();
  container().overrideWith(pickersProvider, std::shared_ptr<Pickers>(pickers));
  auto tile = makeTile();
  pickers->reply = QDate(2020, 2, 3);
  tile->_pickDay();
  ASSERT_TRUE(pickers->asked.has_value());
  EXPECT_EQ(pickers->asked->helpText, "Which day's note?");
  EXPECT_EQ(pickers->asked->initial, today());
  // The range runs from January 1 ten years before the shown year to January 1 ten years after it.
  // For a day in 2026 that is 2016-01-01 to 2036-01-01, so the last year offers its first day
  // alone.
  EXPECT_EQ(pickers->asked->first, QDate(today().year() - 10, 1, 1));
  EXPECT_EQ(pickers->asked->last, QDate(today().year() + 10, 1, 1));
  testing::drainEvents();
  EXPECT_EQ(container().read(dailyNoteDayProvider), QDate(2020, 2, 3).startOfDay());
}

}  // namespace
}  // namespace nolvex
