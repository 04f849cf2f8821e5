/*
 * Stores tasks with awkward values, then checks that the database's own reads return what the file
 * holds. plainRows opens a second, read-only connection and fills each field through the
 * plainValue overload for its type. seen turns a row into comparable texts, and expectPlain
 * matches rows by id. The window, live, trash and by-id reads all go through this comparison,
 * twice over.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QTimeZone>
#include <functional>
#include <map>
#include <optional>

#include "data/records/SqlText.h"
#include "data/records/StoredValues.h"
#include "data_queries/QueryFixture.h"
#include "support/ScopedTimeZone.h"

namespace nolvex::testing {
namespace {

// Whole rows as the planner reads them, compared with a plain decoding of what the file holds: a
// connection of the test's own asks SQLite for each column's text, integer or real, and turns it
// into the field's type directly.
class RowReadingTest : public QueryFixture {
 protected:
  static QDateTime berlin(int month, int day, int hour, int minute = 0) {
    return QDateTime(QDate(2025, month, day), QTime(hour, minute), QTimeZone("Europe/Berlin"));
  }

  // Passes the byte length along, so the text is not cut at a zero character.
  static void plainValue(sqlite3_stmt* row, int column, QString& out) {
    out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(row, column)),
                            sqlite3_column_bytes(row, column));
  }
  static void plainValue(sqlite3_stmt* row, int column, qint64& out) {
    out = sqlite3_column_int64(row, column);
  }
  static void plainValue(sqlite3_stmt* row, int column, double& out) {
    out = sqlite3_column_double(row, column);
  }
  static void plainValue(sqlite3_stmt* row, int column, bool& out) {
    out = sqlite3_column_int64(row, column) != 0;
  }
  // Gives local time, so the result depends on the zone the test has set.
  static void plainValue(sqlite3_stmt* row, int column, QDateTime& out) {
    out = QDateTime::fromSecsSinceEpoch(sqlite3_column_int64(row, column));
  }
  template <class T>
  static void plainValue(sqlite3_stmt* row, int column, std::optional<T>& out) {
    // SQLite converts NULL to 0 when asked for a number, so the type is checked first to tell an
    // absent value from a stored zero.
    if (sqlite3_column_type(row, column) == SQLITE_NULL) return out.reset();
    plainValue(row, column, out.emplace());
  }

  // Every stored row by id, decoded plainly.
  std::map<QString, TaskBlock> plainRows() {
    std::map<QString, TaskBlock> rows;
    sqlite3* connection = nullptr;
    EXPECT_EQ(sqlite3_open_v2(databasePath().toUtf8().constData(), &connection,
                              SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    // The select must list its columns in the order visitFields walks the fields, because the loop
    // below pairs them by counting.
    EXPECT_EQ(sqlite3_prepare_v2(connection, selectFromSql(TaskBlock::table()).toUtf8().constData(),
                                 -1, &statement, nullptr),
              SQLITE_OK);
    // An error ends this loop just as the last row does; the test's check on the number of rows
    // catches a short read.
    while (sqlite3_step(statement) == SQLITE_ROW) {
      TaskBlock row;
      int column = 0;
      TaskBlock::visitFields(row, [&](auto& field) { plainValue(statement, column++, field); });
      rows[row.id] = row;
    }
    // The statement goes first, as sqlite3_close refuses a connection that still has one.
    sqlite3_finalize(statement);
    sqlite3_close(connection);
    return rows;
  }

  // Everything a reader can tell apart, field by field: a null text from an empty one, and a
  // date-time's local date, time, offset and daylight flag besides its instant.
  static QStringList seen(const TaskBlock& row) {
    QStringList fields;
    const auto text = [](const auto& value) -> QString {
      using T = std::decay_t<decltype(value)>;
      if constexpr (std::is_same_v<T, QString>) {
        return value.isNull() ? QStringLiteral("<null text>") : QLatin1Char('"') + value + '"';
      } else if constexpr (std::is_same_v<T, QDateTime>) {
        // The daylight flag is needed because the two 02:30s of the autumn change print the same
        // local time.
        return value.toString(Qt::ISODateWithMs) + QStringLiteral(" kind %1 daylight %2")
                                                       .arg(value.timeSpec())
                                                       .arg(value.isDaylightTime());
      } else {
        return textValue(value);
      }
    };
    TaskBlock::visitFields(row, [&](const auto& field) {
      // Picks out the optional fields by their has_value, so that an absent value reads
      // differently from an empty or zero one.
      if constexpr (requires { field.has_value(); }) {
        fields << (field ? text(*field) : QStringLiteral("<absent>"));
      } else {
        fields << text(field);
      }
    });
    return fields;
  }

  // Looks at the rows it is given and cannot notice a missing one, so callers check the size or
  // the ids first.
  void expectPlain(const TaskBlocks& read, const std::map<QString, TaskBlock>& plain,
                   const char* reader) {
    for (const TaskBlock& row : read) {
      const auto found = plain.find(row.id);
      ASSERT_NE(found, plain.end()) << reader << ": " << row.id.toStdString();
      EXPECT_EQ(seen(row), seen(found->second)) << reader << ": " << row.id.toStdString();
    }
  }
};

TEST_F(RowReadingTest, WholeRowsEqualAPlainDecodingOfEveryStoredValue) {
  // Set before any date is made, since the plain decoding builds its date-times in the local zone.
  const ScopedTimeZone zone("Europe/Berlin");
  // Each case changes a plain task stored from 10 to 11 on 10 June.
  struct Case {
    const char* id;
    std::function<void(TaskBlocksCompanion&)> change;
  };
  // Each repeat is 10 UTF-16 units but 13 bytes of UTF-8, so the text has 7000 units in 9100 bytes
  // and a mix-up of the two lengths would show.
  const QString longText = QString(QStringLiteral("Wörter 🌍 ")).repeated(700);
  const std::vector<Case> cases{
      {"plain", [](TaskBlocksCompanion&) {}},
      {"unicode",
       [&](TaskBlocksCompanion& row) {
         // Mixes characters of one to four UTF-8 bytes; the globe also takes two QChars.
         row.title = QStringLiteral("Zoë plant 🌍 会議 — ünïcödé");
         row.description = QStringLiteral("ü");
         row.icon = QStringLiteral("🌍");
         row.trackId = QStringLiteral("ß");
         row.tagsJson = QStringLiteral("[\"été\"]");
       }},
      {"empty and null",
       [](TaskBlocksCompanion& row) {
         // A null QString and empty ones go in side by side. The expected result is what the file
         // then holds, not what was passed in.
         row.title = QString();
         row.description = QStringLiteral("");
         row.icon = QStringLiteral("");
         row.voiceNotePath = QStringLiteral("");
         row.recurrenceRule = std::nullopt;
         row.groupId = std::nullopt;
         row.additionalPagesJson = QStringLiteral("[]");
         row.historyJson = QStringLiteral("");
       }},
      {"common words in other columns",
       [](TaskBlocksCompanion& row) {
         // A reader that recognises frequent words must still return each one in the column that
         // holds it.
         row.title = QStringLiteral("none");
         row.description = QStringLiteral("completed");
         row.icon = QStringLiteral("[]");
         row.trackId = QStringLiteral("high");
         row.state = QStringLiteral("cancelled");
         row.priority = QStringLiteral("anyhow");
         row.parentId = QStringLiteral("{}");
       }},
      {"texts like numbers and a long text",
       [&](TaskBlocksCompanion& row) {
         // Digits in a text column must come back as text, unchanged.
         row.title = QStringLiteral("12345");
         row.description = longText;
         row.icon = QStringLiteral("1.5");
         row.commentsJson = QStringLiteral("0");
       }},
      {"zeros present and numbers at the edges",
       [](TaskBlocksCompanion& row) {
         // Zeros in optional columns must come back as present, not as absent.
         row.rating = qint64{0};
         row.weeklyTarget = qint64{0};
         row.adaptiveEaseFactor = 0.0;
         row.completionRatio = 1.0 / 3.0;
         // This is 4294967295, too large for a signed 32-bit integer.
         row.colorValue = qint64{0xFFFFFFFF};
         row.sealDelayMinutes = qint64{-5};
         // One above 2 to the power 53: a detour through double would return 9007199254740992.
         row.originalPlannedSeconds = qint64{9'007'199'254'740'993};
         row.highFocus = true;
       }},
      {"across the spring change",
       [](TaskBlocksCompanion& row) {
         // From 01:30 winter time to 03:30 summer time is one hour, not two.
         row.start = berlin(3, 30, 1, 30);
         row.end = berlin(3, 30, 3, 30);
         row.dueAt = QDateTime::fromSecsSinceEpoch(0);
         // 400 days before 1970, so the stored seconds are negative.
         row.trimmedAt = QDateTime::fromSecsSinceEpoch(-86'400 * 400);
       }},
      {"in the repeated autumn hour",
       [](TaskBlocksCompanion& row) {
         // 02:30 summer time, then 02:30 winter time an hour later.
         const QDateTime first = berlin(10, 26, 0, 30).addSecs(2 * 3600);
         row.start = first;
         row.end = first.addSecs(3600);
         // Both stamps read 02:30:01 on the clock but lie an hour apart.
         row.createdAt = first.addSecs(1);
         row.updatedAt = first.addSecs(3601);
       }},
      {"trashed", [](TaskBlocksCompanion& row) { row.deleted = true; }},
      {"in the tray", [](TaskBlocksCompanion& row) { row.unscheduled = true; }},
  };
  for (const Case& each : cases) {
    TaskBlocksCompanion row =
        task(QString::fromUtf8(each.id), berlin(6, 10, 10), berlin(6, 10, 11));
    each.change(row);
    store(row);
  }
  const std::map<QString, TaskBlock> plain = plainRows();
  // Catches a failed store as well, since the assertion inside store leaves that helper and not
  // this test.
  ASSERT_EQ(plain.size(), cases.size());

  // Twice: the second reading meets values kept from the first.
  for (int reading = 0; reading < 2; ++reading) {
    const qint64 from = berlin(1, 1, 0).toSecsSinceEpoch();
    const qint64 to = berlin(12, 31, 0).toSecsSinceEpoch();
    const auto window = db().getBlocksMeeting(from, to);
    ASSERT_TRUE(window.ok()) << window.error().toStdString();
    // Of the ten cases, trashed and the unscheduled one are left out.
    EXPECT_EQ(window->size(), cases.size() - 2);
    expectPlain(*window, plain, "window");
    const auto all = db().getAllBlocks();
    ASSERT_TRUE(all.ok());
    // The unscheduled task counts as live, so trashed alone is missing.
    EXPECT_EQ(all->size(), cases.size() - 1);
    expectPlain(*all, plain, "every live row");
    const auto trash = db().getDeletedBlocks();
    ASSERT_TRUE(trash.ok());
    EXPECT_EQ(idsOf(*trash), QStringList{QStringLiteral("trashed")});
    expectPlain(*trash, plain, "trash");
    for (const Case& each : cases) {
      // Looking up by id finds the trashed and the unscheduled task too.
      const auto one = db().getBlock(QString::fromUtf8(each.id));
      ASSERT_TRUE(one.ok() && one->has_value()) << each.id;
      expectPlain({**one}, plain, "by id");
    }
  }

  // A text column asked twice in one row, the second time for its value of any kind, reads the
  // same text both times.
  const Status twice =
      db().forEachRow(QStringLiteral("SELECT \"id\", \"title\" FROM \"task_blocks\""), {},
                      [&](const SqlStatement& row) {
                        const QString first = row.text(1);
                        const SqlValue again = row.value(1);
                        // This includes the title stored from a null QString, so that column holds
                        // text and not NULL.
                        EXPECT_EQ(again.kind(), SqlValue::Kind::Text) << row.text(0).toStdString();
                        EXPECT_EQ(again.toText(), first) << row.text(0).toStdString();
                        // The select has no filter, so the trashed row is visited too; plainRows
                        // has it as well, which at() relies on.
                        EXPECT_EQ(first, plain.at(row.text(0)).title);
                        return Status::success();
                      });
  EXPECT_TRUE(twice.ok());
}

}  // namespace
}  // namespace nolvex::testing
