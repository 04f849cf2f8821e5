/*
 * Checks the quotes from stored JSON to the line on screen. The pure tests fix the encoding and
 * the rotation: time since the epoch is cut into slots of some hours, and slots are grouped into
 * cycles as long as the pool. The fixture tests then run the same rotation through the container,
 * where the clock, the held timers and the stored settings decide when the shown quote changes.
 */
#include <gtest/gtest.h>

#include <QSet>
#include <set>

#include "core/cells/Container.h"
#include "models/shell/QuoteRotation.h"
#include "shell/HeldTimers.h"
#include "state/dashboard/QuoteCells.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "support/AppFixture.h"
#include "support/ScopedTimeZone.h"

namespace nolvex {
namespace {

// Builds a quote with no Japanese text, as the last member stays empty.
Quote userQuote(const char* id, const char* text, const char* author = "") {
  return Quote{QString::fromUtf8(id), QString::fromUtf8(text), QString::fromUtf8(author),
               std::nullopt};
}

// Gives times by their distance from the epoch, so a slot number is simply the hours divided by
// the slot length, rounded down.
QDateTime epochPlusHours(qint64 hours) { return quoteEpoch().addSecs(hours * 3600); }

TEST(QuoteJson, BuiltInLineAndUserQuotesEncodeExactly) {
  EXPECT_EQ(encodeQuotes({seedQuote()}),
            QStringLiteral(R"([{"id":"seed-00","text":"You can't get the time back — so make it )"
                           R"(a movie worth watching back without regrets.","author":"@vantor",)"
                           R"("ja":"時間は戻らない。だから後悔なく見返せる映画にしよう。"}])"));
  // A quote without Japanese text is written with no "ja" key at all, while an empty author is
  // still written.
  EXPECT_EQ(encodeQuotes({userQuote("u1", "Hi")}),
            QStringLiteral(R"([{"id":"u1","text":"Hi","author":""}])"));
}

TEST(QuoteJson, ReadingDropsWhatIsNotAQuote) {
  struct Case {
    const char* stored;
    QList<Quote> expected;
  };
  // An entry needs a non-empty id and text, and one that lacks them is skipped without losing its
  // neighbours. A null author reads as empty and a null "ja" as none. Text that is not a JSON
  // array gives an empty list.
  const Case cases[] = {
      {R"([{"id":"a","text":"A","author":null},{"id":"","text":"B"},{"id":"c","text":""},)"
       R"({"text":"D"},{"id":"e"},7,"x",{"id":"f","text":"F","ja":null}])",
       {userQuote("a", "A"), userQuote("f", "F")}},
      {R"({"id":"a","text":"A"})", {}},
      {"not json", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decodeQuotes(QString::fromUtf8(c.stored)), c.expected) << c.stored;
  }
  EXPECT_TRUE(decodeQuotes(std::nullopt).isEmpty());
}

TEST(QuoteRotation, BeforeTheEpochAndWithOnlyTheBuiltInLineShowsIt) {
  testing::ScopedTimeZone zone("Asia/Tokyo");
  const QList<Quote> pool = quotePool({userQuote("u1", "One")});
  // One second before the first slot of 25 August, the user's quote does not appear yet.
  EXPECT_EQ(currentQuote(QDateTime(QDate(2026, 8, 24), QTime(23, 59, 59)), pool, 6), seedQuote());
  EXPECT_EQ(currentQuote(QDateTime(QDate(2020, 1, 1), QTime(12, 0)), pool, 1), seedQuote());
  // Hour 7 with 6-hour slots is slot 1, which would go to a user quote if the pool had one.
  EXPECT_EQ(currentQuote(epochPlusHours(7), quotePool({}), 6), seedQuote());
}

TEST(QuoteRotation, OneUserQuoteAlternatesWithTheBuiltInLine) {
  testing::ScopedTimeZone zone("America/New_York");
  const Quote mine = userQuote("u1", "One");
  const QList<Quote> pool = quotePool({mine});
  const QDate day(2026, 8, 25);
  struct Case {
    QTime at;
    QDate on;
    bool builtIn;
  };
  // Two quotes make a cycle of two slots, so at 6 hours each the even slots 0 and 2 are built-in
  // and the odd slots 1 and 3 are the user's. Four slots fill a day, so the next day starts with
  // the built-in line again.
  const Case cases[] = {
      {QTime(0, 0), day, true},          {QTime(5, 59, 59), day, true},
      {QTime(6, 0), day, false},         {QTime(11, 59), day, false},
      {QTime(12, 0), day, true},         {QTime(18, 0), day, false},
      {QTime(0, 0), day.addDays(1), true}, {QTime(6, 30), day.addDays(1), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(currentQuote(QDateTime(c.on, c.at), pool, 6), c.builtIn ? seedQuote() : mine)
        << c.on.toString().toStdString() << ' ' << c.at.toString().toStdString();
  }
}

TEST(QuoteRotation, EachCycleShowsTheBuiltInLineFirstAndEveryQuoteOnce) {
  const QList<Quote> pool =
      quotePool({userQuote("a", "A"), userQuote("b", "B"), userQuote("c", "C")});
  std::set<QStringList> orders;
  for (qint64 cycle = 0; cycle < 50; ++cycle) {
    QStringList shown;
    for (qint64 index = 0; index < 4; ++index) {
      // Four quotes at 2 hours each make an 8-hour cycle: cycle 3, index 2 is slot 14, which
      // starts at hour 28.
      shown.append(currentQuote(epochPlusHours((cycle * 4 + index) * 2), pool, 2).id);
    }
    EXPECT_EQ(shown.front(), "seed-00") << cycle;
    const QStringList users = shown.mid(1);
    // Comparing as sets leaves the order free but still fails if a quote is repeated or left out.
    EXPECT_EQ(QSet<QString>(users.begin(), users.end()), (QSet<QString>{"a", "b", "c"})) << cycle;
    // The same cycle always in the same order.
    EXPECT_EQ(currentQuote(epochPlusHours((cycle * 4 + 1) * 2) .addSecs(3599), pool, 2).id,
              shown[1]);
    orders.insert(users);
  }
  // Three user quotes have six possible orders; at least two must turn up in 50 cycles, so the
  // order depends on the cycle.
  EXPECT_GE(orders.size(), 2u);
}

TEST(QuoteRotation, HoursAreClampedAndTheAnchorFallsBackToTheFirstQuote) {
  const Quote mine = userQuote("u1", "One");
  const QList<Quote> pool = quotePool({mine});
  // Hours are held between 1 and 168. A setting of 0 acts as 1, so hour 1 is already slot 1.
  EXPECT_EQ(currentQuote(epochPlusHours(1), pool, 0), mine);
  EXPECT_EQ(currentQuote(epochPlusHours(1), pool, 1), mine);
  // With 500 cut to 168, hour 167 is still slot 0 and hour 168 opens slot 1.
  EXPECT_EQ(currentQuote(epochPlusHours(167), pool, 500), seedQuote());
  EXPECT_EQ(currentQuote(epochPlusHours(168), pool, 500), mine);
  // With -3 raised to 1, hour 168 is slot 168, an even one.
  EXPECT_EQ(currentQuote(epochPlusHours(168), pool, -3), seedQuote());
  // Without the built-in line the first quote anchors each cycle.
  const Quote other = userQuote("u2", "Two");
  EXPECT_EQ(currentQuote(epochPlusHours(0), {mine, other}, 1), mine);
  EXPECT_EQ(currentQuote(epochPlusHours(1), {mine, other}, 1), other);
}

class QuoteCells : public testing::AppFixture {
 protected:
  QuoteCells() {
    // The override is in place before a test reads the providers, so the clock's timers fire only
    // when a test calls fireNext.
    container().overrideWith(alertTimersProvider, std::shared_ptr<AlertTimers>(timers));
  }
  SettingsStore& settings() { return container().read(taskRepositoryProvider)->settings(); }
  Quote current() { return container().read(currentQuoteProvider); }

  std::shared_ptr<testing::HeldTimers> timers = std::make_shared<testing::HeldTimers>();
};

TEST_F(QuoteCells, ANewSlotShowsOnTheNextTickAndWritesShowAtOnce) {
  // This is 05:58 after the epoch, two minutes before slot 1 begins.
  clock().set(epochPlusHours(5).addSecs(3600 - 120));
  auto watch = container().subscribe(currentQuoteProvider, [](const auto&) {});
  testing::drainEvents();
  EXPECT_EQ(current(), seedQuote());
  EXPECT_EQ(container().read(quotePoolProvider).size(), 1);

  // A blank first argument does not stop the quote from being added.
  ASSERT_TRUE(settings().addQuote("  ", "Mine"));
  testing::drainEvents();
  ASSERT_EQ(container().read(quotePoolProvider).size(), 2);
  // The pool has grown, but slot 0 still belongs to the built-in line.
  EXPECT_EQ(current(), seedQuote());

  // The slot turns at 06:00; the clock shows it on its next tick, within 300 s.
  clock().set(epochPlusHours(6).addSecs(60));
  // Moving the clock alone changes nothing: the provider keeps its value until the timer fires.
  EXPECT_EQ(current(), seedQuote());
  ASSERT_EQ(timers->live().front()->delay, std::chrono::milliseconds(300000));
  timers->fireNext();
  testing::drainEvents();
  EXPECT_EQ(current().text, "Mine");

  // A change of the hours shows at once: with 1-hour slots, 06:01 is slot 6, an even one.
  ASSERT_TRUE(settings().setQuoteShuffleHours(1));
  testing::drainEvents();
  EXPECT_EQ(current(), seedQuote());
  // Back at 6 hours, 06:01 falls in slot 1 again, without waiting for a tick.
  ASSERT_TRUE(settings().setQuoteShuffleHours(6));
  testing::drainEvents();
  EXPECT_EQ(current().text, "Mine");

  // Removing the quote on show leaves the built-in line alone in the pool, and it takes over
  // without a tick.
  ASSERT_TRUE(settings().removeQuote(current().id));
  testing::drainEvents();
  EXPECT_EQ(current(), seedQuote());
}

}  // namespace
}  // namespace nolvex
