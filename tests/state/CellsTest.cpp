/*
 * Exercises the cell container: lazy building, recomputing of dependents, listening, overriding,
 * disposal of unwatched keyed cells, and the stream and notifier kinds of cell. The cells are
 * constants shared by the tests, while their built state lives in a Container that the fixture
 * makes afresh for each test. Some factories leave traces in file-level counters or in
 * lastEmitter, so a test can tell how often a cell was built and can push stream events by hand.
 */
#include <gtest/gtest.h>

#include <QObject>
#include <memory>

#include "core/cells/Cells.h"
#include "support/AppFixture.h"

namespace nolvex {
namespace {

int counterBuilds = 0;
const StateCell<int> counterCell{"counterCell", [](Ref&) {
                                   ++counterBuilds;
                                   return 1;
                                 }};
const Cell<int> doubledCell{"doubledCell", [](Ref& ref) { return ref.watch(counterCell) * 2; }};

int keyedBuilds = 0;
int keyedDisposals = 0;
const Family<Cell<QString>, int> keyedCell{"keyedCell",
                                           [](Ref& ref, const int& key) {
                                             ++keyedBuilds;
                                             ref.onDispose([] { ++keyedDisposals; });
                                             return QStringLiteral("key %1").arg(key);
                                           },
                                           CellOptions{.autoDispose = true}};

// A stream cell fed by hand through the emitter it was given.
std::optional<Emitter<int>> lastEmitter;
const StreamCell<int> numbersCell{"numbersCell", [](Ref&, Emitter<int> out) { lastEmitter = out; }};

class CountNotifier : public StateNotifier<int> {
 public:
  CountNotifier() : StateNotifier<int>(0) {}
  void increment() { setState(state() + 1); }
};
const NotifierCell<CountNotifier> countNotifierCell{
    "countNotifierCell", [](Ref&) { return std::make_unique<CountNotifier>(); }};

class CellsTest : public ::testing::Test {
 protected:
  // The counters outlive the container, so without this reset a count such as keyedBuilds == 2
  // would depend on which tests ran earlier in the process.
  void SetUp() override {
    counterBuilds = keyedBuilds = keyedDisposals = 0;
    lastEmitter.reset();
  }
  Container container;
};

TEST_F(CellsTest, CreatesOnFirstReadOnlyOnceAndRecomputesDependents) {
  EXPECT_FALSE(container.isAlive(counterCell));
  EXPECT_EQ(counterBuilds, 0);
  // Only doubledCell is read, yet its watch builds counterCell too: 1 * 2 = 2. The direct read
  // that follows finds the value already built, so the count stays at 1.
  EXPECT_EQ(container.read(doubledCell), 2);
  EXPECT_EQ(container.read(counterCell), 1);
  EXPECT_EQ(counterBuilds, 1);

  std::vector<int> seen;
  QObject receiver;
  container.listen(doubledCell, &receiver, [&](const int& v) { seen.push_back(v); });
  container.set(counterCell, 5);
  container.set(counterCell, 5);  // same value: no change
  container.set(counterCell, 6);
  // The sets of 5, 5 and 6 give 10 and 12. The initial 2 is missing because listen reports later
  // changes, not the value already there.
  EXPECT_EQ(seen, (std::vector<int>{10, 12}));
  EXPECT_EQ(container.read(doubledCell), 12);
}

TEST_F(CellsTest, ListenerStopsWithItsReceiverOrSubscription) {
  int calls = 0;
  {
    QObject receiver;
    container.listen(counterCell, &receiver, [&](const int&) { ++calls; });
    container.set(counterCell, 2);
  }
  // The receiver died with the block above, so this change goes uncounted, as does the one after
  // cancel(). Only the sets to 2 and 4 are counted.
  container.set(counterCell, 3);
  auto subscription = container.subscribe(counterCell, [&](const int&) { ++calls; });
  container.set(counterCell, 4);
  subscription.cancel();
  container.set(counterCell, 5);
  EXPECT_EQ(calls, 2);
}

TEST_F(CellsTest, OverrideBeforeFirstReadReplacesFactory) {
  container.overrideWith(counterCell, 42);
  EXPECT_EQ(container.read(doubledCell), 84);
  EXPECT_EQ(counterBuilds, 0);
  // Reading doubledCell has put counterCell to use by now, and an override that comes after that
  // throws.
  EXPECT_THROW(container.overrideWith(counterCell, 1), std::logic_error);
}

TEST_F(CellsTest, FamilyMembersAreKeyedAndDisposedWhenUnwatched) {
  auto subscription = container.subscribe(keyedCell(7), [](const QString&) {});
  EXPECT_EQ(container.read(keyedCell(7)), QStringLiteral("key 7"));
  EXPECT_EQ(container.read(keyedCell(8)), QStringLiteral("key 8"));
  // Key 7 is both subscribed to and read but built once; key 8 adds the second build.
  EXPECT_EQ(keyedBuilds, 2);

  testing::drainEvents();  // key 8 has no listener: dropped
  EXPECT_TRUE(container.isAlive(keyedCell(7)));
  EXPECT_FALSE(container.isAlive(keyedCell(8)));
  EXPECT_EQ(keyedDisposals, 1);

  // Once its last listener is gone, key 7 may be disposed of, but that is deferred, so the events
  // must be drained before the check.
  subscription.cancel();
  testing::drainEvents();
  EXPECT_FALSE(container.isAlive(keyedCell(7)));
  EXPECT_EQ(keyedDisposals, 2);

  // Watched again: built afresh.
  auto again = container.subscribe(keyedCell(7), [](const QString&) {});
  EXPECT_EQ(container.read(keyedCell(7)), QStringLiteral("key 7"));
  EXPECT_EQ(keyedBuilds, 3);
}

TEST_F(CellsTest, StreamCellGoesFromLoadingToValueToError) {
  std::vector<AsyncValue<int>::Status> statuses;
  auto subscription = container.subscribe(
      numbersCell, [&](const AsyncValue<int>& v) { statuses.push_back(v.status()); });
  EXPECT_TRUE(container.read(numbersCell).isLoading());
  EXPECT_FALSE(container.read(numbersCell).hasValue());

  ASSERT_TRUE(lastEmitter);
  lastEmitter->value(3);
  EXPECT_EQ(container.read(numbersCell).value(), 3);
  lastEmitter->error(QStringLiteral("disk full"));
  const auto& failed = container.read(numbersCell);
  EXPECT_TRUE(failed.hasError());
  EXPECT_EQ(failed.error(), QStringLiteral("disk full"));
  EXPECT_EQ(failed.value(), 3);  // the last value stays readable
  // The loading state was seen through read, not by the subscriber, so the list starts with Data.
  EXPECT_EQ(statuses, (std::vector{AsyncValue<int>::Status::Data, AsyncValue<int>::Status::Error}));

  // After a rebuild the old emitter no longer reaches the cell.
  auto stale = *lastEmitter;
  // The copy had to be taken first, because the rebuild puts a new emitter into lastEmitter.
  container.refresh(numbersCell);
  stale.value(99);
  EXPECT_TRUE(container.read(numbersCell).isLoading());
  lastEmitter->value(4);
  EXPECT_EQ(container.read(numbersCell).value(), 4);
}

TEST_F(CellsTest, StreamOverrideDeliversValueAtOnce) {
  container.overrideWith(numbersCell, 11);
  EXPECT_EQ(container.read(numbersCell).value(), 11);
}

TEST_F(CellsTest, NotifierCellForwardsItsChanges) {
  int calls = 0;
  // The handler is given the notifier itself, so calls holds its latest state rather than a tally.
  auto subscription =
      container.subscribe(countNotifierCell, [&](CountNotifier& n) { calls = n.state(); });
  container.read(countNotifierCell).increment();
  container.read(countNotifierCell).increment();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(container.read(countNotifierCell).state(), 2);
}

}  // namespace
}  // namespace nolvex
