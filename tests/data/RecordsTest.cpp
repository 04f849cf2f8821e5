/*
 * Checks that table rows and their companions survive the trip into SQLite and back, and that they
 * print and serialise as expected. A companion holds a slot per column that is absent, null or
 * set. Inserts, upserts and updates write from companions, after an integrity check that can
 * refuse them, while reads build plain row structs by column name. The tests follow that path from
 * column defaults and partial writes to stored forms, repeated values, joined reads and text or
 * JSON output. Most write through db() and read back with readOne, or with raw SQL where the
 * stored number itself matters.
 */
#include <gtest/gtest.h>

#include <QSet>
#include <optional>
#include <vector>

#include "data/DatabaseFixture.h"
#include "data/SyncEntity.h"
#include "data/records/SqlText.h"
#include "data/tables/AppStats.h"
#include "data/tables/BoardConnections.h"
#include "data/tables/BoardItems.h"
#include "data/tables/ContentVersions.h"
#include "data/tables/DailyNotes.h"
#include "data/tables/Markers.h"
#include "data/tables/Pins.h"
#include "data/tables/SyncTombstones.h"
#include "data/tables/TaskBlocks.h"
#include "data/tables/Tracks.h"

namespace nolvex::testing {
namespace {

QDateTime at(qint64 msecs) {
  return QDateTime::fromMSecsSinceEpoch(msecs);
}

// The eight columns a task insert requires.
TaskBlocksCompanion requiredTask(const QString& id, const QDateTime& now) {
  // The task is its own root, and its end lies 3600 seconds after its start to agree with
  // originalPlannedSeconds. Tests change single fields on top of this, so a failed check points at
  // the field they changed.
  TaskBlocksCompanion task;
  task.id = id;
  task.colorValue = qint64{0xFF112233};
  task.start = now;
  task.end = now.addSecs(3600);
  task.originalPlannedSeconds = qint64{3600};
  task.rootTaskId = id;
  task.createdAt = now;
  task.updatedAt = now;
  return task;
}

// Reads the first row that matches the condition. It returns a value, so it can't use ASSERT,
// which needs a void function. A failed read or a missing row is recorded as a test failure, and a
// default Row is returned so that the caller's checks can go on without dereferencing nothing.
template <class Row>
Row readOne(AppDatabase& db, const QString& where, const SqlBinds& binds) {
  // The result has two layers: ok() tells whether the query ran, and the optional inside tells
  // whether a row matched. Hence the double dereference below.
  const auto row =
      db.selectFirst<Row>(selectFromSql(Row::table()) + QStringLiteral(" WHERE ") + where, binds);
  EXPECT_TRUE(row.ok()) << row.error().toStdString();
  EXPECT_TRUE(row.ok() && row->has_value());
  return row.ok() && row->has_value() ? **row : Row{};
}

using RecordsTest = DatabaseFixture;

TEST_F(RecordsTest, RequiredColumnsAloneReadBackWithTheDefaults) {
  const QDateTime now = clock().now();
  ASSERT_TRUE(db().insert(requiredTask(QStringLiteral("t1"), now)).ok());
  const auto task = readOne<TaskBlock>(db(), QStringLiteral("\"id\" = ?"), {"t1"});
  EXPECT_EQ(task.title, QString());
  EXPECT_EQ(task.checklistJson, QStringLiteral("[]"));
  EXPECT_EQ(task.commentsJson, QStringLiteral("[]"));
  EXPECT_EQ(task.state, QStringLiteral("upcoming"));
  EXPECT_EQ(task.completionRatio, 0.0);
  EXPECT_EQ(task.trackId, QStringLiteral("default"));
  EXPECT_EQ(task.priority, QStringLiteral("none"));
  EXPECT_FALSE(task.highFocus || task.deleted || task.unscheduled || task.neverExpires ||
               task.excludeFromLearning);
  EXPECT_FALSE(task.rating || task.dueAt || task.adaptiveEaseFactor || task.pageBlocksJson);
  // Date-times are stored in whole seconds, so this equality also relies on clock().now() having
  // no milliseconds.
  EXPECT_EQ(task.start, now);

  // Only the id is given, so the values checked below come from the column defaults.
  ASSERT_TRUE(db().upsert(AppStatsCompanion::insert(QStringLiteral("singleton"))).ok());
  const auto stats = readOne<AppStat>(db(), QStringLiteral("\"id\" = ?"), {"singleton"});
  // One sum covers five counters that start at 0.
  EXPECT_EQ(stats.openStreak + stats.bestOpenStreak + stats.totalOpenDays + stats.retentionDays +
                stats.rewardPoints,
            0);
  EXPECT_EQ(stats.clearAttachmentsPolicy, QStringLiteral("never"));
  EXPECT_EQ(stats.rewardsJson, QStringLiteral("[]"));
  EXPECT_EQ(stats.ambientVolume, 0.5);
  EXPECT_EQ(stats.pomodoroWorkMinutes, 25);
  EXPECT_EQ(stats.pomodoroBreakMinutes, 5);
  EXPECT_TRUE(stats.notificationsEnabled && stats.bunnyVisits && stats.ambientBackgroundMuted &&
              stats.ambientGlowEnabled && stats.alwaysOnTop && stats.closeKeepsRunning &&
              stats.deskAware);
  EXPECT_FALSE(stats.streakGraceEnabled || stats.syncEnabled || stats.mcpEnabled ||
               stats.pomodoroEnabled);
  EXPECT_FALSE(stats.lastOpenedDay || stats.mcpToken || stats.cloudSyncJson);

  MarkersCompanion marker;
  marker.id = QStringLiteral("m");
  marker.time = now;
  marker.createdAt = now;
  ASSERT_TRUE(db().insert(marker).ok());
  const auto storedMarker = readOne<Marker>(db(), QStringLiteral("\"id\" = ?"), {"m"});
  EXPECT_EQ(storedMarker.label, QString());
  EXPECT_TRUE(storedMarker.notify);
  EXPECT_EQ(storedMarker.recurrence, QStringLiteral("none"));
  EXPECT_EQ(storedMarker.leadDays, 0);
  EXPECT_FALSE(storedMarker.updatedAt);

  BoardConnectionsCompanion line;
  line.id = QStringLiteral("c");
  line.fromItemId = QStringLiteral("a");
  line.toItemId = QStringLiteral("b");
  line.createdAt = now;
  ASSERT_TRUE(db().insert(line).ok());
  const auto storedLine = readOne<BoardConnection>(db(), QStringLiteral("\"id\" = ?"), {"c"});
  EXPECT_EQ(storedLine.style, QStringLiteral("bezier"));
  EXPECT_FALSE(storedLine.colorValue);

  ASSERT_TRUE(
      db().insert(ContentVersionsCompanion::insert(QStringLiteral("v"), QStringLiteral("t1"),
                                                   QStringLiteral("old"), now))
          .ok());
  // Page numbering starts at 1 here, unlike the zero defaults above.
  EXPECT_EQ(readOne<ContentVersion>(db(), QStringLiteral("\"id\" = ?"), {"v"}).pageIndex, 1);

  DailyNotesCompanion note;
  note.day = now;
  note.updatedAt = now;
  ASSERT_TRUE(db().insert(note).ok());
  // readOne puts a WHERE in front of its condition, so a condition that is always true picks the
  // single note.
  const auto storedNote = readOne<DailyNote>(db(), QStringLiteral("1 = 1"), {});
  EXPECT_EQ(storedNote.checklistJson, QStringLiteral("[]"));
}

TEST_F(RecordsTest, IntegrityCheckNamesEachFailingFieldInColumnOrder) {
  // With true the companion is checked as an insert, where a required column left absent is a
  // failure. The joined names pin both which columns are required and the order in which they are
  // reported.
  const auto failures = TaskBlocksCompanion{}.validateIntegrity(true);
  QStringList fields;
  for (const auto& failure : failures) {
    fields << failure.field;
    EXPECT_EQ(failure.message, kRequiredMessage);
  }
  EXPECT_EQ(fields.join(QLatin1Char(',')),
            QStringLiteral("id,colorValue,start,end,originalPlannedSeconds,rootTaskId,createdAt,"
                           "updatedAt"));
  // With false it is checked as an update. Absent columns are simply left alone then, so an empty
  // companion has no failures.
  EXPECT_TRUE(TaskBlocksCompanion{}.validateIntegrity(false).empty());

  auto task = requiredTask(QStringLiteral("t"), clock().now());
  // An explicit null is not the same as absent: it would write NULL into a column that forbids it,
  // so it fails for inserts and updates alike.
  task.title = Slot<QString>::null();
  for (bool inserting : {true, false}) {
    const auto titled = task.validateIntegrity(inserting);
    ASSERT_EQ(titled.size(), 1u);
    EXPECT_EQ(titled[0].field, QStringLiteral("title"));
    EXPECT_EQ(titled[0].message, kNotNullableMessage);
  }
  // insert() runs the same check itself and refuses before anything is written, as the row count
  // of 0 below confirms. The error quotes the companion and then lists each failing field with its
  // message.
  const Status refused = db().insert(task);
  ASSERT_FALSE(refused.ok());
  EXPECT_TRUE(refused.error().startsWith(
      QStringLiteral("Sorry, TaskBlocksCompanion(id: Value(t), title: Value(null), ")));
  EXPECT_TRUE(refused.error().endsWith(QStringLiteral(
      " cannot be used for that because: \n• title: This column is not nullable and doesn't have "
      "a default value. Null fields thus can't be inserted.\n")));
  EXPECT_EQ(integer(QStringLiteral("SELECT count(*) FROM \"task_blocks\"")), 0);

  task.title = QStringLiteral("ok");
  // For a nullable column an explicit null is a legitimate value. It passes the check and reads
  // back as an empty optional.
  task.rating = Slot<qint64>::null();
  EXPECT_TRUE(task.validateIntegrity(true).empty());
  ASSERT_TRUE(db().insert(task).ok());
  EXPECT_EQ(readOne<TaskBlock>(db(), QStringLiteral("\"id\" = ?"), {"t"}).rating, std::nullopt);

  const auto noId = AppStatsCompanion{}.validateIntegrity(true);
  ASSERT_EQ(noId.size(), 1u);
  EXPECT_EQ(noId[0].field, QStringLiteral("id"));
}

TEST_F(RecordsTest, RowsCompanionsAndCopies) {
  const QDateTime now = clock().now();
  TaskBlock task;
  task.id = QStringLiteral("t");
  task.rootTaskId = QStringLiteral("t");
  task.start = now;
  task.end = now;
  task.createdAt = now;
  task.updatedAt = now;
  task.canvasStrokesJson = QStringLiteral("{}");

  // A row's own toColumns leaves out columns that are null. With only the drawing filled among the
  // nullable ones, 22 of the 50 drop out and 28 remain.
  const auto columns = task.toColumns();
  EXPECT_EQ(columns.size(), 50u - 22u);  // the 23 nullable columns but the drawing are null
  EXPECT_TRUE(std::none_of(columns.begin(), columns.end(), [](const ColumnValue& v) {
    return std::string_view(v.column->sqlName) == "rating";
  }));
  // toCompanion marks the null columns as present nulls, so all 50 columns are there. Writing it
  // replaces a stored row completely, including values that have to become NULL. Only rowid, which
  // is not among the 50, stays absent.
  const auto whole = task.toCompanion();
  EXPECT_TRUE(whole.rating.isNull());
  EXPECT_EQ(whole.toColumns().size(), 50u);
  EXPECT_FALSE(whole.rowid.isPresent());
  EXPECT_TRUE(whole.validateIntegrity(true).empty());

  // Slots left out of copyWith keep the old value, so an empty change yields an equal row with an
  // equal hash.
  EXPECT_EQ(task.copyWith({}), task);
  EXPECT_EQ(qHash(task.copyWith({})), qHash(task));
  const auto titled = task.copyWith({.title = QStringLiteral("New"), .rating = qint64{4}});
  EXPECT_EQ(titled.title, QStringLiteral("New"));
  EXPECT_EQ(titled.rating, 4);
  EXPECT_EQ(titled.createdAt, task.createdAt);
  EXPECT_NE(titled, task);
  // Clearing a nullable field takes an explicit null, since leaving the slot out would keep the
  // drawing. The rating of 4 set one step earlier survives because its slot is absent.
  const auto cleared = titled.copyWith({.canvasStrokesJson = Slot<QString>::null()});
  EXPECT_FALSE(cleared.canvasStrokesJson);
  EXPECT_EQ(cleared.rating, 4);

  ASSERT_TRUE(db().upsert(task.toCompanion()).ok());
  // The first upsert stored a drawing of {}, and this one has to overwrite it with NULL. If the
  // companion left null columns out, the old drawing would remain and the comparison below would
  // fail.
  ASSERT_TRUE(db().upsert(cleared.toCompanion()).ok());
  EXPECT_EQ(readOne<TaskBlock>(db(), QStringLiteral("\"id\" = ?"), {"t"}), cleared);
  TaskBlocksCompanion partial;
  partial.id = QStringLiteral("t");
  partial.title = QStringLiteral("Partial");
  // update() reports the number of rows changed. valueOr(-1) turns a failure into a number that no
  // count can be, so an error can't pass for 0 rows.
  EXPECT_EQ(db().update(partial, QStringLiteral("\"id\" = ?"), {"t"}).valueOr(-1), 1);
  EXPECT_EQ(readOne<TaskBlock>(db(), QStringLiteral("\"id\" = ?"), {"t"}).rating, 4);
  // A companion without any present column has nothing to set. That counts as 0 rows changed, not
  // as an error.
  EXPECT_EQ(db().update(TaskBlocksCompanion{}, QStringLiteral("\"id\" = ?"), {"t"}).valueOr(-1), 0);

  Track lane{.id = QStringLiteral("l"),
             .name = QStringLiteral("L"),
             .position = 1,
             .createdAt = now,
             .archivedAt = now};
  EXPECT_EQ(lane.copyWith({.name = QStringLiteral("M")}).archivedAt, now);
  EXPECT_FALSE(lane.copyWith({.archivedAt = Slot<QDateTime>::null()}).archivedAt);

  // Equality and hashing must keep absent and null apart, because they write different things. Of
  // the three companions in the set, the two absent ones collapse into one, leaving 2.
  TracksCompanion absent;
  TracksCompanion null;
  null.cospaceId = Slot<QString>::null();
  EXPECT_NE(absent, null);
  EXPECT_EQ(absent, TracksCompanion{});
  EXPECT_EQ(QSet<TracksCompanion>({absent, TracksCompanion{}, null}).size(), 2);
}

TEST_F(RecordsTest, UpsertSetsOnlyPresentColumnsAndDoesNothingWithKeysAlone) {
  // The first upsert creates the row, and the second meets the same id and may touch only
  // pomodoroEnabled. If absent columns were written with their defaults, ambientVolume would fall
  // back from 0.8 to 0.5.
  AppStatsCompanion volume;
  volume.id = QStringLiteral("singleton");
  volume.ambientVolume = 0.8;
  ASSERT_TRUE(db().upsert(volume).ok());
  AppStatsCompanion pomodoro;
  pomodoro.id = QStringLiteral("singleton");
  pomodoro.pomodoroEnabled = true;
  ASSERT_TRUE(db().upsert(pomodoro).ok());
  // With the key alone there is nothing to update on a conflict. The call must still succeed and
  // leave both earlier values in place.
  ASSERT_TRUE(db().upsert(AppStatsCompanion::insert(QStringLiteral("singleton"))).ok());
  const auto stats = readOne<AppStat>(db(), QStringLiteral("\"id\" = ?"), {"singleton"});
  EXPECT_EQ(stats.ambientVolume, 0.8);
  EXPECT_TRUE(stats.pomodoroEnabled);

  const QDateTime now = clock().now();
  // The key is the entity together with the id. The second call hits the first row and moves its
  // time on by 60 seconds, while pins with the same id gets a row of its own, so three calls leave
  // two rows.
  ASSERT_TRUE(db().upsert(SyncTombstonesCompanion::insert("tracks", "x", now)).ok());
  ASSERT_TRUE(db().upsert(SyncTombstonesCompanion::insert("tracks", "x", now.addSecs(60))).ok());
  ASSERT_TRUE(db().upsert(SyncTombstonesCompanion::insert("pins", "x", now)).ok());
  EXPECT_EQ(integer(QStringLiteral("SELECT count(*) FROM \"sync_tombstones\"")), 2);
  EXPECT_EQ(
      integer(QStringLiteral("SELECT \"deleted_at\" FROM \"sync_tombstones\" WHERE \"entity\" "
                             "= 'tracks'")),
      now.toSecsSinceEpoch() + 60);
}

TEST_F(RecordsTest, StoredFormsOfDateTimesAndBooleans) {
  const QDateTime now = clock().now();
  // Milliseconds are cut toward zero when stored: 1900 becomes 1 and -1500 becomes -1, where
  // rounding down would give -2. The raw integer is checked first, then the date-time read back
  // from it.
  for (auto [msecs, seconds] : {std::pair<qint64, qint64>{1900, 1}, {-1500, -1}, {0, 0}}) {
    PinsCompanion pin;
    pin.id = QString::number(msecs);
    pin.colorValue = qint64{0};
    pin.position = qint64{0};
    pin.createdAt = at(msecs);
    ASSERT_TRUE(db().insert(pin).ok());
    EXPECT_EQ(integer(QStringLiteral("SELECT \"created_at\" FROM \"pins\" WHERE \"id\" = ?"),
                      {pin.id.value()}),
              seconds);
    const auto read = readOne<Pin>(db(), QStringLiteral("\"id\" = ?"), {pin.id.value()});
    EXPECT_EQ(read.createdAt, QDateTime::fromSecsSinceEpoch(seconds));
    EXPECT_EQ(read.createdAt.timeSpec(), Qt::LocalTime);
  }

  ASSERT_TRUE(db().insert(requiredTask(QStringLiteral("t"), now)).ok());
  // A placeholder takes the place of the high_focus column, so the reader meets integers that a
  // normal write of a bool would not produce. Anything other than 0 reads as true, negative
  // numbers included. The alias keeps the column name, because reads look columns up by name.
  for (auto [stored, expected] : {std::pair<int, bool>{2, true}, {0, false}, {-1, true}}) {
    QString select = selectFromSql(TaskBlock::table());
    select.replace(QStringLiteral("\"high_focus\","), QStringLiteral("? AS \"high_focus\","));
    const auto rows = db().selectRows<TaskBlock>(select, {stored});
    ASSERT_TRUE(rows.ok()) << rows.error().toStdString();
    EXPECT_EQ(rows->front().highFocus, expected) << stored;
  }
}

// Each value read back as it was stored: NULL apart from 0, 0.0 and the empty text, short texts
// that many rows repeat apart from ones that differ in a byte, texts just under and over the
// length that is shared between rows, and multi-byte and NUL-holding texts.
TEST_F(RecordsTest, NullZeroEmptyAndRepeatedValuesReadBackAsStored) {
  // An empty optional stands for NULL in that column, which keeps it distinct from a stored 0, 0.0
  // or empty text.
  struct Case {
    std::optional<QString> icon;
    std::optional<qint64> rating;
    std::optional<double> easeFactor;
    std::optional<qint64> dueSeconds;
    QString title;
  };
  // The second case builds its icon from an empty Latin-1 string, which gives an empty but
  // non-null QString. The explicit length of 3 in the last case keeps the text from ending at its
  // NUL byte.
  const std::vector<Case> cases{
      {std::nullopt, std::nullopt, std::nullopt, std::nullopt, QString()},
      {QString(QLatin1String("")), 0, 0.0, 0, QStringLiteral("[]")},
      {QStringLiteral("star"), 7, 2.5, -1, QStringLiteral("none")},
      {QStringLiteral("stars"), -3, -0.5, 1'743'296'400, QStringLiteral("none")},
      {QStringLiteral("sixteen-bytes-xx"), 1, 1e-300, 1, QStringLiteral("[]")},
      {QStringLiteral("seventeen-bytes-x"), 0, 0.0, std::nullopt, QStringLiteral("[ ]")},
      {QStringLiteral("étoile"), std::nullopt, 0.0, 0, QStringLiteral("Étoile")},
      {QString::fromUtf8("a\0b", 3), 0, std::nullopt, -1, QString::fromUtf8("a\0c", 3)},
  };
  const QDateTime now = clock().now();
  // Every case three times over, so that a value shared from one row must not leak into the next.
  for (int round = 0; round < 3; ++round) {
    for (size_t i = 0; i < cases.size(); ++i) {
      const Case& c = cases[i];
      // Rows are numbered across the rounds: case 2 in round 1 becomes 1 * 8 + 2 = 10. Each row's
      // dates lie n minutes after now, giving the rows a time order that matches n. Ordered by id
      // text, t10 would come before t2.
      const int n = round * static_cast<int>(cases.size()) + static_cast<int>(i);
      auto task = requiredTask(QStringLiteral("t%1").arg(n), now.addSecs(n * 60));
      task.icon = c.icon;
      task.rating = c.rating;
      task.adaptiveEaseFactor = c.easeFactor;
      // Both branches spell out the optional type, so a missing due time stays empty and does not
      // become an invalid QDateTime.
      task.dueAt = c.dueSeconds ? std::optional(QDateTime::fromSecsSinceEpoch(*c.dueSeconds))
                                : std::optional<QDateTime>();
      task.title = c.title;
      ASSERT_TRUE(db().insert(task).ok());
    }
  }
  const auto rows = db().getAllBlocks();
  ASSERT_TRUE(rows.ok()) << rows.error().toStdString();
  ASSERT_EQ(rows->size(), cases.size() * 3);
  // Relies on getAllBlocks returning the rows in the order of their times. Row n then belongs to
  // case n % 8, so row 10 is checked against case 2.
  for (size_t n = 0; n < rows->size(); ++n) {
    const TaskBlock& row = (*rows)[n];
    const Case& c = cases[n % cases.size()];
    EXPECT_EQ(row.icon, c.icon) << n;
    // Qt's == treats a null QString and an empty one as equal, so the comparison above can't tell
    // them apart. A present icon must not be a null string, or stored empty text could later be
    // taken for NULL.
    EXPECT_EQ(row.icon.has_value() && row.icon->isNull(), false) << n;
    EXPECT_EQ(row.rating, c.rating) << n;
    EXPECT_EQ(row.adaptiveEaseFactor, c.easeFactor) << n;
    EXPECT_EQ(row.dueAt.has_value(), c.dueSeconds.has_value()) << n;
    if (row.dueAt && c.dueSeconds) {
      EXPECT_EQ(row.dueAt->toSecsSinceEpoch(), *c.dueSeconds) << n;
    }
    EXPECT_EQ(row.title, c.title) << n;
  }

  // More texts of one length than are kept for sharing: each still reads as its own.
  ASSERT_TRUE(db().execute(QStringLiteral("DELETE FROM \"task_blocks\"")).ok());
  // Zero padding gives all 600 icons the same length, from i000 to i599, so length alone can't
  // tell one from another.
  const auto iconOf = [](int n) { return QStringLiteral("i%1").arg(n, 3, 10, QLatin1Char('0')); };
  // A single transaction spares 600 separate commits. The first failed insert is returned from the
  // lambda, ends the loop and shows up in the final ok().
  ASSERT_TRUE(db().transaction([&] {
                    for (int n = 0; n < 600; ++n) {
                      auto task = requiredTask(QStringLiteral("t%1").arg(n), now.addSecs(n * 60));
                      task.icon = iconOf(n);
                      if (Status done = db().insert(task); !done) return done;
                    }
                    return Status::success();
                  }).ok());
  // The second pass reads the same rows again after the first has already gone through more texts
  // than are kept.
  for (int round = 0; round < 2; ++round) {
    const auto many = db().getAllBlocks();
    ASSERT_TRUE(many.ok() && many->size() == 600u);
    for (int n = 0; n < 600; ++n) EXPECT_EQ((*many)[size_t(n)].icon, iconOf(n)) << n;
  }
}

// A row struct has no way to hold NULL in a plain field, so the read fails as a whole instead of
// inventing a value. The error names the column so that the bad data can be found.
TEST_F(RecordsTest, NullInNonNullableColumnFailsTheRead) {
  QString select = selectFromSql(Track::table());
  select.replace(QStringLiteral("\"name\","), QStringLiteral("NULL AS \"name\","));
  const auto rows = db().selectRows<Track>(select);
  ASSERT_FALSE(rows.ok());
  EXPECT_TRUE(rows.error().contains(QStringLiteral("\"tracks\".\"name\"")));
  // The SQL is valid, but a column the row needs is missing from the result. That is reported as
  // an error too, not filled with a default.
  const auto missing = db().selectRows<Track>(QStringLiteral("SELECT \"id\" FROM \"tracks\""));
  ASSERT_FALSE(missing.ok());
  EXPECT_TRUE(missing.error().contains(QStringLiteral("\"name\"")));
}

TEST_F(RecordsTest, ReadsByColumnNameWhateverTheOrderAndUnderAPrefix) {
  // The columns come in reverse of their usual order. Reading by position would put archived_at
  // where the id belongs.
  const auto reversed = db().selectFirst<Track>(QStringLiteral(
      "SELECT \"archived_at\", \"cospace_id\", \"updated_at\", \"created_at\", \"position\", "
      "\"name\", \"id\" FROM \"tracks\""));
  ASSERT_TRUE(reversed.ok() && reversed->has_value()) << reversed.error().toStdString();
  EXPECT_EQ((*reversed)->name, QStringLiteral("Lane 1"));

  const QDateTime now = clock().now();
  auto task = requiredTask(QStringLiteral("t"), now);
  task.title = QStringLiteral("On lane");
  ASSERT_TRUE(db().insert(task).ok());
  // Both tables have columns such as id and created_at, which would collide in one result.
  // selectListSql labels each table's columns with its prefix, and the two reads below use that
  // prefix to take different structs from the same joined row.
  const QString joined = QStringLiteral("SELECT ") + selectListSql(TaskBlock::table(), u"b") +
                         QStringLiteral(", ") + selectListSql(Track::table(), u"l") +
                         QStringLiteral(
                             " FROM \"task_blocks\" AS \"b\" JOIN \"tracks\" AS \"l\" "
                             "ON \"l\".\"id\" = \"b\".\"track_id\"");
  const auto block = db().selectFirst<TaskBlock>(joined, {}, QStringLiteral("b"));
  const auto lane = db().selectFirst<Track>(joined, {}, QStringLiteral("l"));
  ASSERT_TRUE(block.ok() && lane.ok()) << block.error().toStdString() << lane.error().toStdString();
  EXPECT_EQ((*block)->title, QStringLiteral("On lane"));
  EXPECT_EQ((*lane)->id, QStringLiteral("default"));
}

TEST_F(RecordsTest, TextAndJsonForms) {
  // toString prints local time, so the zone must be fixed for the expected text to hold on any
  // machine. tzset makes the C library read TZ again.
  qputenv("TZ", "UTC");
  tzset();
  const QDateTime second = QDateTime::fromSecsSinceEpoch(1);
  TaskBlock task;
  task.id = QStringLiteral("t");
  task.start = second;
  const QString text = task.toString();
  EXPECT_TRUE(text.startsWith(QStringLiteral("TaskBlock(id: t, title: , description: , ")));
  EXPECT_TRUE(text.contains(QStringLiteral("start: 1970-01-01 00:00:01.000")));
  EXPECT_TRUE(
      text.contains(QStringLiteral("completionRatio: 0.0, rating: null, highFocus: false")));
  // A TaskBlock built in code has an empty commentsJson. The [] seen in stored rows comes from the
  // insert's defaults, not from the struct.
  EXPECT_TRUE(text.endsWith(QStringLiteral("commentsJson: )")));

  AppStat stats;
  stats.id = QStringLiteral("singleton");
  stats.mcpToken = QStringLiteral("tok-secret");
  stats.accountJson = QStringLiteral("{\"refresh\":\"secret\"}");
  stats.ambientVolume = 0.5;
  // Both the token and the account text contain the word, so neither may appear in the printed
  // form. toJson differs: it carries the real token, as the check further down shows.
  EXPECT_FALSE(stats.toString().contains(QStringLiteral("secret")));
  EXPECT_TRUE(stats.toString().contains(QStringLiteral("mcpToken: <redacted>")));
  EXPECT_TRUE(stats.toString().contains(QStringLiteral("ambientVolume: 0.5,")));
  const Json json = stats.toJson();
  EXPECT_EQ(json.size(), 52u);
  // The keys must keep column order. A JSON object sorted by key would put accountJson ahead of
  // id.
  EXPECT_EQ(json.begin().key(), "id");
  EXPECT_EQ((--json.end()).key(), "cloudSyncJson");
  EXPECT_EQ(json["mcpToken"], "tok-secret");

  AppStatsCompanion update;
  update.mcpToken = QStringLiteral("tok-secret");
  update.ambientVolume = Slot<double>::null();
  // The refused write quotes the companion in its error, so redaction has to apply there as well
  // as in a row's toString.
  const Status refused = db().upsert(update);
  ASSERT_FALSE(refused.ok());
  EXPECT_FALSE(refused.error().contains(QStringLiteral("secret")));
  EXPECT_TRUE(refused.error().contains(QStringLiteral("mcpToken: Value(<redacted>)")));
  EXPECT_TRUE(update.toString().endsWith(QStringLiteral(", rowid: Value.absent())")));

  TaskBlock dated;
  // JSON keeps full milliseconds, unlike the database: -1500 stays -1500 here, whereas the stored
  // column would hold -1. An empty optional is written as null.
  dated.start = QDateTime::fromMSecsSinceEpoch(-1500);
  dated.dueAt = QDateTime::fromMSecsSinceEpoch(1900);
  EXPECT_EQ(dated.toJson()["start"], -1500);
  EXPECT_EQ(dated.toJson()["dueAt"], 1900);
  EXPECT_EQ(dated.toJson()["rating"], nullptr);
}

// Joining the names checks spelling and order at once. An entity that is added, renamed or moved
// in kAllSyncEntities must be matched here.
TEST(SyncEntityTest, StoredNamesFollowTheDeclarationOrder) {
  QStringList names;
  for (SyncEntity entity : kAllSyncEntities) names << syncEntityName(entity);
  EXPECT_EQ(names.join(QLatin1Char(',')),
            QStringLiteral("tasks,tracks,markers,pins,habit_stacks,saved_selections,"
                           "checklist_snippets,recipes,board_items,board_connections,daily_notes,"
                           "content_versions"));
}

}  // namespace
}  // namespace nolvex::testing
