// Twins of the repository read on their own connections: they never write, never hold back the
// main connection's writes, see one committed state through a read, and come back to be lent
// again.

#include <gtest/gtest.h>

#include "RepositoryFixture.h"
#include "core/Clock.h"
#include "state/repository/RepositoryReaders.h"
#include "state/repository/TaskStore.h"

namespace nolvex {
namespace {

// Holds the readers under test, built on the same database and clock as the fixture's own
// repository, so that a write by one can be looked for through the other.
class RepositoryReadersTest : public testing::RepositoryFixture {
 protected:
  RepositoryReaders readers{container().read(databaseProvider), container().read(clockProvider)};

  // Asks for a single line, since only the total is wanted; the total still counts the other
  // tasks, as the expected 2 further on shows.
  qint64 liveTasks(TaskRepository& repository) {
    return repository.tasks()
        .listLines(true, std::nullopt, std::nullopt, std::nullopt, 1)
        .value()
        .total;
  }
};

TEST_F(RepositoryReadersTest, ATwinNeverWritesNorHoldsBackTheWriterAndReadsOneCommittedState) {
  task("default", at(9), at(10));
  auto lease = readers.borrow();
  ASSERT_TRUE(lease);
  // Starting at -1 and with the write flags set to the wrong answer, the checks cannot pass if the
  // read never runs its callback.
  qint64 before = -1;
  qint64 within = -1;
  bool twinWrote = true;
  bool mainWrote = false;
  const Status read = lease->read([&](TaskRepository& twin) {
    before = liveTasks(twin);
    twinWrote = twin.tasks().createBlock(at(11), at(12)).ok();
    // The main connection writes while the twin's read is open.
    mainWrote = repo().tasks().createBlock(at(13), at(14)).ok();
    // The main write has gone through by now, yet this count must stay 1: the read keeps to the
    // state it began with. Only the next read, on the same lease, sees 2.
    within = liveTasks(twin);
  });
  ASSERT_TRUE(read) << read.error().toStdString();
  EXPECT_FALSE(twinWrote);
  EXPECT_TRUE(mainWrote);
  EXPECT_EQ(before, 1);
  EXPECT_EQ(within, 1);
  EXPECT_EQ(liveTasks(repo()), 2);
  qint64 after = -1;
  ASSERT_TRUE(lease->read([&](TaskRepository& twin) { after = liveTasks(twin); }));
  EXPECT_EQ(after, 2);
}

TEST_F(RepositoryReadersTest, TwinsAreLentOnceEachReadTheClockWhenLentAndComeBack) {
  std::vector<RepositoryReaders::Lease> lent;
  std::vector<QDateTime> seen;
  for (int i = 0; i < RepositoryReaders::kMostTwins; ++i) {
    // The clock moves on an hour before each loan, which gives every twin a moment of its own to
    // be told apart by.
    clock().set(at(8 + i));
    auto lease = readers.borrow();
    ASSERT_TRUE(lease) << i;
    lent.push_back(std::move(*lease));
  }
  EXPECT_FALSE(readers.borrow()) << "every twin is out";
  clock().set(at(20));
  for (RepositoryReaders::Lease& lease : lent) {
    // The shared clock stands at 20:00 here, but a twin keeps the time it was lent at. The
    // expected list has four moments, so it also fixes kMostTwins at 4.
    ASSERT_TRUE(lease.read([&](TaskRepository& twin) { seen.push_back(twin.clock().now()); }));
  }
  EXPECT_EQ(seen, (std::vector<QDateTime>{at(8), at(9), at(10), at(11)}));
  // Destroying a lease gives its twin back; borrowing again then works, and the twin takes the new
  // time, 21:00.
  lent.pop_back();
  clock().set(at(21));
  auto again = readers.borrow();
  ASSERT_TRUE(again);
  QDateTime now;
  ASSERT_TRUE(again->read([&](TaskRepository& twin) { now = twin.clock().now(); }));
  EXPECT_EQ(now, at(21));
}

TEST_F(RepositoryReadersTest, WhatAReadThrowsComesThroughAndTheTwinReadsOnAfterwards) {
  auto lease = readers.borrow();
  ASSERT_TRUE(lease);
  EXPECT_THROW((void)lease->read([](TaskRepository&) { throw std::invalid_argument("refused"); }),
               std::invalid_argument);
  // The same lease is used again, so the exception must not have left its read open or the twin
  // unusable.
  qint64 count = -1;
  ASSERT_TRUE(lease->read([&](TaskRepository& twin) { count = liveTasks(twin); }));
  EXPECT_EQ(count, 0);
}

}  // namespace
}  // namespace nolvex
