/*
 * Checks what a change notice says about the rows behind it. The fixture records the notices in
 * order of arrival, and the tests write, run the event loop with drainEvents(), and then look at
 * the newest entry. An answer without a value means the rows can't be told and the whole table
 * counts as changed, while an empty set means that no row was written.
 */
#include <gtest/gtest.h>

#include "data/DatabaseFixture.h"
#include "data/tables/Tracks.h"

namespace nolvex::testing {
namespace {

// What a change notice names: the tables, and the inserted or updated rows when they are known.
class TableChangesTest : public DatabaseFixture {
 protected:
  // The database is opened before the signal is connected. It also serves as the context object,
  // so the connection ends with it.
  TableChangesTest() {
    EXPECT_TRUE(db().open().ok());
    QObject::connect(&db(), &AppDatabase::tablesChanged, &db(),
                     [this](const CommittedChanges& changes) { notices.push_back(changes); });
  }
  // The id doubles as the lane's name. A failing ASSERT in here leaves this helper but not the
  // test that called it.
  void addLane(const QString& id) {
    ASSERT_TRUE(db().insert(TracksCompanion::insert(id, id, 1, clock().now())).ok());
  }
  qint64 rowidOf(const QString& id) {
    return integer(QStringLiteral("SELECT rowid FROM \"tracks\" WHERE \"id\" = ?"), {id});
  }

  std::vector<CommittedChanges> notices;
  const QString tracks = QStringLiteral("tracks");
};

TEST_F(TableChangesTest, NamesTheRowsWrittenAndCommittedOnly) {
  const Status committed = db().transaction([&] {
    addLane(QStringLiteral("a"));
    // The inner failure undoes its own lane and doesn't end the outer transaction, which goes on
    // to add b.
    const Status inner = db().transaction([&] {
      addLane(QStringLiteral("gone"));
      return Status::failure(QStringLiteral("rolled back"));
    });
    EXPECT_FALSE(inner.ok());
    addLane(QStringLiteral("b"));
    return Status::success();
  });
  ASSERT_TRUE(committed.ok());
  drainEvents();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_TRUE(notices[0].touches(tracks));
  // The sets must be equal, so a leftover rowid from the lane "gone" would fail here.
  EXPECT_EQ(notices[0].rowsOf(tracks),
            QSet<qint64>({rowidOf(QStringLiteral("a")), rowidOf(QStringLiteral("b"))}));
  // A table not written names no rows.
  EXPECT_FALSE(notices[0].rowsOf(QStringLiteral("pins")).has_value());

  run(QStringLiteral("UPDATE \"tracks\" SET \"name\" = 'A' WHERE \"id\" = 'a'"));
  drainEvents();
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[1].rowsOf(tracks), QSet<qint64>({rowidOf(QStringLiteral("a"))}));
}

TEST_F(TableChangesTest, DeletesAndLargeWritesCountAsTheWholeTable) {
  addLane(QStringLiteral("a"));
  drainEvents();
  run(QStringLiteral("DELETE FROM \"tracks\" WHERE \"id\" = 'a'"));
  drainEvents();
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_TRUE(notices[1].touches(tracks));
  EXPECT_FALSE(notices[1].rowsOf(tracks).has_value());

  ASSERT_TRUE(db().transaction([&] {
                    // The <= is deliberate: it writes kMaxListedRows + 1 lanes, one more than a
                    // notice lists.
                    for (qsizetype i = 0; i <= CommittedChanges::kMaxListedRows; ++i) {
                      addLane(QStringLiteral("lane-%1").arg(i));
                    }
                    return Status::success();
                  }).ok());
  drainEvents();
  ASSERT_EQ(notices.size(), 3u);
  EXPECT_FALSE(notices[2].rowsOf(tracks).has_value());

  // A write that changes nothing names the table and no row.
  run(QStringLiteral("UPDATE \"tracks\" SET \"name\" = 'x' WHERE \"id\" = 'none'"));
  drainEvents();
  ASSERT_EQ(notices.size(), 4u);
  // A missing value would not equal this empty set, so the two answers stay distinct.
  EXPECT_EQ(notices[3].rowsOf(tracks), QSet<qint64>());
}

TEST_F(TableChangesTest, DeletedRowsAreNamedApartFromTheWrittenOnes) {
  addLane(QStringLiteral("a"));
  addLane(QStringLiteral("b"));
  drainEvents();
  // The rowids are read before the delete, after which the one for a could no longer be looked up.
  const qint64 a = rowidOf(QStringLiteral("a"));
  const qint64 b = rowidOf(QStringLiteral("b"));
  ASSERT_TRUE(db().transaction([&] {
                    run(QStringLiteral("DELETE FROM \"tracks\" WHERE \"id\" = 'a'"));
                    run(QStringLiteral("UPDATE \"tracks\" SET \"name\" = 'B' WHERE \"id\" = 'b'"));
                    // A delete that rolls back names nothing.
                    EXPECT_FALSE(db().transaction([&] {
                                       run(QStringLiteral("DELETE FROM \"tracks\""));
                                       return Status::failure(QStringLiteral("rolled back"));
                                     }).ok());
                    return Status::success();
                  }).ok());
  drainEvents();
  ASSERT_EQ(notices.size(), 2u);
  // One notice carries both kinds of change, and a must not appear among the written rows.
  const auto rows = notices[1].rowChangesOf(tracks);
  ASSERT_TRUE(rows.has_value());
  EXPECT_EQ(rows->written, QSet<qint64>({b}));
  EXPECT_EQ(rows->removed, QSet<qint64>({a}));
  // Readers that only know written rows still see the table as wholly changed.
  EXPECT_FALSE(notices[1].rowsOf(tracks).has_value());
  EXPECT_FALSE(notices[1].rowChangesOf(QStringLiteral("pins")).has_value());
}

}  // namespace
}  // namespace nolvex::testing
