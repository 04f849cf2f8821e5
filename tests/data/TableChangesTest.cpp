#include <gtest/gtest.h>

#include "data/DatabaseFixture.h"
#include "data/tables/Tracks.h"

namespace nolvex::testing {
namespace {

// What a change notice names: the tables, and the inserted or updated rows when they are known.
class TableChangesTest : public DatabaseFixture {
 protected:
  TableChangesTest() {
    EXPECT_TRUE(db().open().ok());
    QObject::connect(&db(), &AppDatabase::tablesChanged, &db(),
                     [this](const CommittedChanges& changes) { notices.push_back(changes); });
  }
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
  EXPECT_EQ(notices[3].rowsOf(tracks), QSet<qint64>());
}

}  // namespace
}  // namespace nolvex::testing
