/*
 * Runs whole CloudSync passes against a service object owned by the test and checks both ends: the
 * rows left in the local database and the bodies the service received. A pass pulls rows from the
 * state's cursor, adopts the newer ones, pushes local rows that lie past the pushedTo and pushedId
 * mark, and hands back the state it reached. Tests seed the two sides with store and service_.put,
 * call runPass, and feed the returned state into a further pass where progress matters. The
 * fixture's clock is shared with CloudSync, so a test can move a pass into the next second.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QElapsedTimer>

#include "core/Clock.h"
#include "data/DatabaseFixture.h"
#include "data/SharedTaskList.h"
#include "data/SyncRowQueries.h"
#include "data/tables/TaskBlocks.h"
#include "state/repository/TaskRepository.h"
#include "state/sync/CloudSync.h"
#include "support/LoopbackHttpServer.h"
#include "support/StandInSyncService.h"

namespace nolvex::testing {
namespace {

constexpr char kPull[] = "/sync/v1/pull";
constexpr char kPush[] = "/sync/v1/push";

class CloudSyncPass : public DatabaseFixture {
 protected:
  // The transport is built for account "acc", the same uid that runPass uses by default and the
  // key under which tests put rows. Changing one of them alone would leave the seeded rows outside
  // the account being synced.
  CloudSyncPass() {
    transport_ = std::make_shared<StandInSyncTransport>(service_, QStringLiteral("acc"));
    sync_ = std::make_unique<CloudSync>(container().read(taskRepositoryProvider), transport_,
                                        container().read(clockProvider));
  }

  qint64 nowSeconds() { return clock().now().toSecsSinceEpoch(); }

  // A task stored here with updated_at at the given second.
  void store(const QString& id, qint64 updatedAt, bool unscheduled = false) {
    TaskBlocksCompanion row;
    row.id = id;
    row.title = QStringLiteral("local ") + id;
    row.colorValue = qint64{0xFF336699};
    row.start = QDateTime::fromSecsSinceEpoch(1000);
    row.end = QDateTime::fromSecsSinceEpoch(4600);
    row.originalPlannedSeconds = qint64{3600};
    row.rootTaskId = id;
    // Creation and update get the same second, so a test controls who wins, and the push order,
    // with the single updatedAt argument.
    row.createdAt = QDateTime::fromSecsSinceEpoch(updatedAt);
    row.updatedAt = QDateTime::fromSecsSinceEpoch(updatedAt);
    row.unscheduled = unscheduled;
    const Status stored = db().insert(row);
    // A failed ASSERT returns from store only. The test is marked as failed but carries on with
    // its next statement.
    ASSERT_TRUE(stored.ok()) << stored.error().toStdString();
  }

  // The data another device pushes for a task.
  static Json remote(const QString& id, qint64 updatedAt, const QString& title = "remote") {
    // Times travel as whole epoch seconds. The start, end and colour differ from what store
    // writes, so an adopted row can be told from a local one by more than its title.
    return Json{{"id", toUtf8(id)},
                {"title", toUtf8(title)},
                {"color_value", 1},
                {"start", 2000},
                {"end", 5600},
                {"original_planned_seconds", 3600},
                {"root_task_id", toUtf8(id)},
                {"created_at", 10},
                {"updated_at", updatedAt},
                {"deleted", 0}};
  }

  // Turns the callback of CloudSync::run into a return value by spinning until the answer arrives.
  // The reached state is returned, not kept in the fixture, so a test that wants to continue must
  // pass it in again.
  std::pair<CloudPass, CloudSyncState> runPass(const CloudSyncState& state,
                                               const QString& uid = QStringLiteral("acc")) {
    std::optional<std::pair<CloudPass, CloudSyncState>> answer;
    sync_->run(state, uid, [&](CloudPass pass, CloudSyncState reached) {
      answer.emplace(pass, std::move(reached));
    });
    EXPECT_TRUE(spinUntil([&] { return answer.has_value(); }));
    // Without an answer the caller gets CloudPass{true} and its own state back, so the test can go
    // on to its checks after the failure recorded above.
    return answer.value_or(std::pair{CloudPass{true}, state});
  }

  QString text(const QString& sql, const SqlBinds& binds = {}) {
    const auto value = db().selectValue(sql, binds);
    return value.ok() ? value->toText() : QStringLiteral("<error>");
  }

  // Members are destroyed in reverse order, so sync_ goes first, then this handle on the
  // transport, then the service they were built on. Keep service_ declared first.
  StandInSyncService service_;
  std::shared_ptr<StandInSyncTransport> transport_;
  std::unique_ptr<CloudSync> sync_;
};

TEST_F(CloudSyncPass, AdoptionRefusesRowsItCannotTrust) {
  // Each row breaks one thing: an id in the data that differs from the id it is stored under, a
  // missing start, a null end, and an updated_at that is not a number. The fifth arrives marked
  // deleted and has no local row to apply to.
  Json foreign = remote("a", 50);
  foreign["id"] = "other";
  Json noStart = remote("b", 50);
  noStart.erase("start");
  Json nullEnd = remote("c", 50);
  nullEnd["end"] = nullptr;
  Json noTime = remote("d", 50);
  noTime["updated_at"] = "later";
  Json goneHere = remote("e", 50);
  goneHere["deleted"] = true;
  const std::pair<const char*, Json> pulled[] = {
      {"a", foreign}, {"b", noStart}, {"c", nullEnd}, {"d", noTime}, {"e", goneHere}};
  for (const auto& [id, data] : pulled) service_.put("acc", QString::fromLatin1(id), data);
  const auto [pass, reached] = runPass(CloudSyncState{});
  EXPECT_FALSE(pass.failed);
  // A default state has no progress, so the first pull asks from 0.
  EXPECT_EQ(service_.bodiesTo(kPull).front(), (Json{{"since", 0}}));
  EXPECT_EQ(integer(QStringLiteral("SELECT COUNT(*) FROM task_blocks")), 0);
  // Five rows were put and the cursor reaches 5 although none was stored. Refused rows still count
  // as seen; otherwise a single bad row would hold the cursor back and be pulled on each pass.
  EXPECT_EQ(reached.cursor, 5);
  EXPECT_EQ(reached.uid, QStringLiteral("acc"));
}

TEST_F(CloudSyncPass, NewerRemoteRowsWinAndLocalOnlyColumnsStay) {
  // The three local rows cover the three outcomes of comparing updated_at: 100 against a remote
  // 200 is replaced, 100 against 100 keeps the local row, and 300 against 200 keeps the local row.
  store("old", 100);
  store("same", 100);
  store("newer", 300);
  run(
      QStringLiteral("UPDATE task_blocks SET attachments_json = '[\"a.png\"]', "
                     "voice_note_path = 'v.m4a', canvas_strokes_json = '[1]', "
                     "exclude_from_learning = 1 WHERE id = 'old'"));
  Json older = remote("old", 200, "from afar");
  // The remote row carries two columns that stay on the device and one this table does not have.
  // Adoption has to drop them and still take the title.
  older["attachments_json"] = "[]";
  older["voice_note_path"] = nullptr;
  older["some_later_column"] = 1;
  service_.put("acc", "old", older);
  service_.put("acc", "same", remote("same", 100, "tie"));
  service_.put("acc", "newer", remote("newer", 200, "stale"));
  service_.put("acc", "fresh", remote("fresh", 200, "brand new"));
  const auto [pass, reached] = runPass(CloudSyncState{});
  ASSERT_FALSE(pass.failed);
  EXPECT_EQ(text("SELECT title FROM task_blocks WHERE id = 'old'"), "from afar");
  // The four columns are joined into one string, so a single comparison shows that adoption
  // changed none of them.
  EXPECT_EQ(text("SELECT attachments_json || voice_note_path || canvas_strokes_json || "
                 "exclude_from_learning FROM task_blocks WHERE id = 'old'"),
            "[\"a.png\"]v.m4a[1]1");
  EXPECT_EQ(text("SELECT title FROM task_blocks WHERE id = 'same'"), "local same");
  EXPECT_EQ(text("SELECT title FROM task_blocks WHERE id = 'newer'"), "local newer");
  EXPECT_EQ(text("SELECT title FROM task_blocks WHERE id = 'fresh'"), "brand new");
  // An inserted row has the table's defaults in the columns that stay on each device.
  EXPECT_EQ(text("SELECT quote(attachments_json) || quote(voice_note_path) || "
                 "quote(canvas_strokes_json) || exclude_from_learning FROM task_blocks "
                 "WHERE id = 'fresh'"),
            text("SELECT quote(attachments_json) || quote(voice_note_path) || "
                 "quote(canvas_strokes_json) || exclude_from_learning FROM task_blocks "
                 "WHERE id = 'same'"));
  // The adopted rows are not sent back; the local winners are.
  QStringList pushed;
  for (const Json& body : service_.bodiesTo(kPush)) {
    for (const Json& row : body.at("rows")) pushed << fromUtf8(row.at("id").get<std::string>());
  }
  // The order follows updated_at, 100 before 300. "old" and "fresh" now hold 200, which is also
  // past the starting mark of 0, so the pass must leave them out for having just been adopted.
  EXPECT_EQ(pushed, (QStringList{"same", "newer"}));
  EXPECT_EQ(reached.pushedTo, 300);
  // The mark is a pair, the second and the id of the last row sent, because several rows can share
  // one second.
  EXPECT_EQ(reached.pushedId, QStringLiteral("newer"));
}

TEST_F(CloudSyncPass, PushedRowsCarryTheWireShape) {
  // The row is unscheduled, and the next statement also marks it deleted and gives it an
  // attachment, so one push shows how these cases are written.
  store("u", 700, true);
  run(QStringLiteral("UPDATE task_blocks SET attachments_json = '[\"x\"]', deleted = 1"));
  const auto [pass, reached] = runPass(CloudSyncState{});
  ASSERT_FALSE(pass.failed);
  const Json row = service_.bodiesTo(kPush).front().at("rows").front();
  std::vector<std::string> keys;
  for (const auto& [key, value] : row.items()) keys.push_back(key);
  // The comparison includes the order of the keys, which is not alphabetical, so it also relies on
  // Json keeping members in the order they were added.
  EXPECT_EQ(keys, (std::vector<std::string>{"id", "updatedAt", "start", "deleted", "data"}));
  // The stored start is 1000, but this unscheduled, deleted row goes out with 700, the second that
  // store gave to both created_at and updated_at.
  EXPECT_EQ(row.at("start"), 700);
  EXPECT_EQ(row.at("deleted"), true);
  // The columns travel as JSON text inside the row, not as a nested object, so they need a second
  // parse.
  const Json data = parseJson(row.at("data").get<std::string>());
  // This is the number of travelling columns that the scope test in SyncRowsTest.cpp also expects.
  // A new column that travels changes both numbers.
  EXPECT_EQ(data.size(), 46u);
  EXPECT_FALSE(data.contains("attachments_json"));
  EXPECT_EQ(data.at("title"), "local u");
}

// Rows sharing one second beyond a batch's size all travel, and a row written in the pass's
// own second waits for the next pass instead of falling behind the mark.
TEST_F(CloudSyncPass, PushMarkLosesNoRowOfASharedSecond) {
  // The ids are padded to three digits, r000 to r150, so that text order equals number order and
  // the last one sent is known to be r150.
  for (int i = 0; i < 151; ++i) store(QStringLiteral("r%1").arg(i, 3, 10, QLatin1Char('0')), 500);
  store("now", nowSeconds());
  const auto [pass, reached] = runPass(CloudSyncState{});
  ASSERT_FALSE(pass.failed);
  const QList<Json> bodies = service_.bodiesTo(kPush);
  ASSERT_EQ(bodies.size(), 2);
  // The first batch ends inside second 500. A mark made of the second alone would either skip r150
  // or send the first 150 rows again; the id lets the next batch begin right after r149.
  EXPECT_EQ(bodies[0].at("rows").size(), 150u);
  EXPECT_EQ(bodies[1].at("rows").size(), 1u);
  EXPECT_EQ(service_.rowsOf("acc").size(), 151);
  EXPECT_EQ(reached.pushedTo, 500);
  EXPECT_EQ(reached.pushedId, QStringLiteral("r150"));

  // The second in which "now" was written is over after this step, so no further row can join it
  // and the row may be pushed.
  clock().advanceSeconds(1);
  const auto [later, next] = runPass(reached);
  ASSERT_FALSE(later.failed);
  EXPECT_EQ(service_.rowsOf("acc").size(), 152);
  EXPECT_EQ(next.pushedId, QStringLiteral("now"));
}

TEST_F(CloudSyncPass, FullStopsBeforeTheBatchMark) {
  store("a", 100);
  // The batch is sent, but the service answers that it is full. The pass does not count as failed,
  // and the mark stays at 0 without an id, so "a" is still waiting to be pushed.
  service_.answerNext(kPush, Json{{"full", true}});
  const auto [pass, reached] = runPass(CloudSyncState{});
  EXPECT_FALSE(pass.failed);
  EXPECT_TRUE(reached.full);
  EXPECT_EQ(reached.pushedTo, 0);
  EXPECT_FALSE(reached.pushedId);
}

// The pages of one pass reach a watch of every task as one change with the final rows, not as
// one re-read per page.
TEST_F(CloudSyncPass, PagesOfAPassReachTheTaskListTogether) {
  for (int i = 0; i < 40; ++i) store(QStringLiteral("local-%1").arg(i), 50);
  // With 25 rows to a page the 100 remote rows need four pulls, which the test confirms further
  // down before it counts the hand-overs.
  service_.pageSize = 25;
  for (int i = 0; i < 100; ++i) {
    const QString id = QStringLiteral("far-%1").arg(i);
    service_.put("acc", id, remote(id, 60));
  }
  std::vector<SharedTaskList> seen;
  const DatabaseWatch watch = db().watchAll(
      [&seen](Result<SharedTaskList> rows) { seen.push_back(rows.valueOr({})); });
  // Lets the watch deliver its first snapshot, so that later entries in seen can only come from
  // the pass.
  drainEvents();
  ASSERT_EQ(seen.size(), 1u);
  QElapsedTimer elapsed;
  elapsed.start();
  const auto [pass, reached] = runPass(CloudSyncState{});
  ASSERT_FALSE(pass.failed);
  ASSERT_EQ(service_.bodiesTo(kPull).size(), 4);
  drainEvents();
  // One hand-over, unless the pass outlasted a notice's wait (a very slow machine): then one
  // per wait at most.
  if (elapsed.elapsed() < AppDatabase::kWaitingNoticeMs) {
    // One entry is the first snapshot and the other is the pass.
    EXPECT_EQ(seen.size(), 2u);
  } else {
    EXPECT_LE(seen.size(), size_t(2 + elapsed.elapsed() / AppDatabase::kWaitingNoticeMs));
  }
  // The last hand-over must equal a fresh read: 40 local and 100 adopted rows, 140 in total.
  EXPECT_EQ(seen.back(), db().getAllBlocks().value());
  EXPECT_EQ(seen.back().size(), 140u);
}

// A page is adopted whole or not at all: a failing statement leaves none of its rows and the
// cursor where it was, and the next pass adopts the whole page.
TEST_F(CloudSyncPass, FailedPageRollsBackAndIsPulledAgain) {
  for (int i = 0; i < 100; ++i) {
    const QString id = QStringLiteral("p%1").arg(i, 3, 10, QLatin1Char('0'));
    service_.put("acc", id, remote(id, 50));
  }
  // The trigger refuses one row from the middle of the hundred. In SQLite, RAISE(ABORT) undoes
  // only the failing statement and leaves earlier ones in the transaction standing, so an empty
  // table afterwards shows that the adoption itself rolled back.
  run(
      QStringLiteral("CREATE TRIGGER refuse_p049 BEFORE INSERT ON task_blocks "
                     "WHEN NEW.id = 'p049' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  const auto [failedPass, kept] = runPass(CloudSyncState{});
  EXPECT_TRUE(failedPass.failed);
  EXPECT_EQ(kept.cursor, 0);
  EXPECT_EQ(integer(QStringLiteral("SELECT COUNT(*) FROM task_blocks")), 0);

  run(QStringLiteral("DROP TRIGGER refuse_p049"));
  // Flushes notices still waiting from the earlier statements, so they are not counted below.
  drainEvents();
  int notices = 0;
  QObject::connect(&db(), &AppDatabase::tablesChanged, [&] { ++notices; });
  const auto [pass, reached] = runPass(kept);
  EXPECT_FALSE(pass.failed);
  EXPECT_EQ(reached.cursor, 100);
  EXPECT_EQ(integer(QStringLiteral("SELECT COUNT(*) FROM task_blocks")), 100);
  drainEvents();
  // A hundred inserted rows are announced with one tablesChanged signal.
  EXPECT_EQ(notices, 1);
}

TEST_F(CloudSyncPass, FailuresKeepTheWorkingState) {
  CloudSyncState start;
  // The uid matches the account of the pass. With another uid the state would start over and the
  // comparison with start would say nothing about failures.
  start.uid = QStringLiteral("acc");
  start.cursor = 7;
  service_.answerNext(kPull, std::nullopt);
  const auto [failed, kept] = runPass(start);
  EXPECT_TRUE(failed.failed);
  EXPECT_EQ(kept, start);

  // An answer that arrives but whose rows are not a list fails the pass just as no answer does.
  service_.answerNext(kPull, Json{{"rows", "nope"}});
  EXPECT_TRUE(runPass(start).first.failed);
}

TEST_F(CloudSyncPass, OnePassAtATimeAndAccountChangesStartOver) {
  // Holds the first pull so that its pass is still under way when the second run is called.
  service_.stallNext(kPull);
  bool firstDone = false;
  sync_->run(CloudSyncState{}, "acc", [&](CloudPass, CloudSyncState) { firstDone = true; });
  CloudSyncState given;
  given.cursor = 3;
  std::optional<std::pair<CloudPass, CloudSyncState>> skipped;
  sync_->run(given, "acc", [&](CloudPass p, CloudSyncState s) { skipped.emplace(p, s); });
  // Checked without spinning: a run made during another pass answers before it returns, reports no
  // failure and gives back the state it was given.
  ASSERT_TRUE(skipped);
  EXPECT_FALSE(skipped->first.failed);
  EXPECT_EQ(skipped->second, given);
  EXPECT_EQ(service_.calls(), 0);
  // The first pass has to finish before the next runPass, which would otherwise be skipped in the
  // same way.
  service_.release();
  ASSERT_TRUE(spinUntil([&] { return firstDone; }));

  // Cursor and mark belong to the account that made them. Run for "acc", the pass must pull from 0
  // instead of 40 and drop the mark of 99, while off is a setting and is carried over.
  CloudSyncState other;
  other.uid = QStringLiteral("someone");
  other.cursor = 40;
  other.pushedTo = 99;
  other.off = true;
  const auto [pass, reached] = runPass(other, QStringLiteral("acc"));
  EXPECT_EQ(service_.bodiesTo(kPull).last(), (Json{{"since", 0}}));
  EXPECT_EQ(reached.uid, QStringLiteral("acc"));
  EXPECT_TRUE(reached.off);
  EXPECT_EQ(reached.pushedTo, 0);
}

}  // namespace
}  // namespace nolvex::testing
