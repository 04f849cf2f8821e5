/*
 * Pins the CSV export: the header, the format of each column, the completion value and the
 * quoting. Rows come from a shared task helper, and the column tests cut a line at its commas,
 * which works only while no field holds one. The quoting is therefore checked twice, field by
 * field against expected text and through Python's csv reader, which must give back the same
 * titles and descriptions.
 */
#include <gtest/gtest.h>

#include "ExportTaskRows.h"
#include "core/Json.h"
#include "models/export/CsvExport.h"
#include "models/task/CompletedSegment.h"
#include "utils/export/CsvField.h"

namespace nolvex {
namespace {

using testing::exportTask;
using testing::localAt;

// Sixteen columns, and the tests below reach into them by position: 4 is the duration, 6 the
// completion and 13 the description. A column added or moved here shifts those numbers.
const QString kCsvHeader = QStringLiteral(
    "id,title,start,end,duration_minutes,state,completion,rating,root_task_id,is_split_segment,"
    "recurrence_id,group_id,high_focus,description,created_at,updated_at");

// A task planned for an hour with the given minutes of work logged.
TaskBlock withLoggedMinutes(const QString& id, int minutes) {
  // One logged segment begins at the planned start, so the minutes divided by 60 give the expected
  // completion. More than 60 minutes overruns the plan.
  TaskBlock task = exportTask(id, id, localAt(3, 3, 9, 0), 60);
  const QDateTime from = localAt(3, 3, 9, 0);
  task.completedSegmentsJson = encodeCompletedSegments({{from, from.addSecs(minutes * 60)}});
  return task;
}

QStringList fieldsOf(const QString& line) {
  // A plain split that knows nothing of quotes, so use it only on rows without quoted commas.
  return line.split(QLatin1Char(','));
}

TEST(CsvExportTest, HeaderAloneForNoRowsAndCrLfBetweenRows) {
  EXPECT_EQ(buildCsv({}), kCsvHeader);
  // The second task starts an hour earlier than the first, so sorting by start would swap the
  // rows.
  const QString csv = buildCsv({exportTask("a", "One", localAt(3, 3, 9, 0)),
                                exportTask("b", "Two", localAt(3, 3, 8, 0))});
  const QStringList lines = csv.split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[0], kCsvHeader);
  EXPECT_TRUE(lines[1].startsWith("a,One,")) << "rows keep the order given";
  EXPECT_FALSE(csv.endsWith(QStringLiteral("\r\n")));
}

TEST(CsvExportTest, EveryColumnOfARow) {
  TaskBlock piece = exportTask("p2", "Piece", localAt(3, 3, 9, 0), 90);
  // A root other than the task's own id makes the row a split segment. The plain task further down
  // has its own id in that column and is no segment.
  piece.rootTaskId = QStringLiteral("p1");
  piece.recurrenceId = QStringLiteral("r");
  piece.groupId = QStringLiteral("g");
  piece.highFocus = true;
  piece.rating = 4;
  // An unknown state is written as "upcoming" and not passed on.
  piece.state = QStringLiteral("no such state");
  piece.completionRatio = 0.25;
  piece.description = QStringLiteral("Notes");
  piece.updatedAt = localAt(3, 4, 10, 0, 5);
  EXPECT_EQ(fieldsOf(buildCsv({piece}).split(QStringLiteral("\r\n"))[1]),
            (QStringList{"p2", "Piece", "2025-03-03T09:00:00.000", "2025-03-03T10:30:00.000", "90",
                         "upcoming", "0.25", "4", "p1", "true", "r", "g", "true", "Notes",
                         "2025-03-03T09:00:00.000", "2025-03-04T10:00:05.000"}));

  TaskBlock plain = exportTask("x", "Plain", localAt(3, 3, 9, 0), 60);
  // An end before the start: minutes truncated toward zero, negative.
  plain.end = plain.start.addSecs(-150);
  // Takes columns 4 to 12. The 150 seconds are two and a half minutes, so -2.5 becomes -2, where
  // rounding down would give -3. A rating that is not set leaves its field empty.
  EXPECT_EQ(fieldsOf(buildCsv({plain}).split(QStringLiteral("\r\n"))[1]).mid(4, 9),
            (QStringList{"-2", "upcoming", "0.00", "", "x", "false", "", "", "false"}));
}

TEST(CsvExportTest, CompletionHasTwoDecimalsAndIsClamped) {
  // Ten minutes of sixty would give 0.17, but the completed state wins and the value is 1.00. The
  // 90-minute case works out at 1.5 and is clamped to the same.
  TaskBlock completed = withLoggedMinutes("done", 10);
  completed.state = QStringLiteral("completed");
  const std::pair<TaskBlock, QString> cases[] = {
      {withLoggedMinutes("half", 30), "0.50"},
      {withLoggedMinutes("over", 90), "1.00"},
      {completed, "1.00"},
  };
  for (const auto& [task, completion] : cases) {
    EXPECT_EQ(fieldsOf(buildCsv({task}).split(QStringLiteral("\r\n"))[1])[6], completion)
        << task.id.toStdString();
  }
}

TEST(CsvExportTest, FieldsAreQuotedWhenTheyHoldASeparator) {
  // A quote inside a field is doubled and the whole field is then quoted. An empty value stays
  // empty, without quotes.
  const std::pair<QString, QString> cases[] = {
      {"plain", "plain"},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      // Mended: a lone carriage return left bare split the row in other readers.
      {"lone\rreturn", "\"lone\rreturn\""},
      {"", ""},
  };
  for (const auto& [value, written] : cases) {
    EXPECT_EQ(csvField(value), written) << value.toStdString();
  }
}

// Python's csv module reads back every title and description unchanged, one record per task.
TEST(CsvExportTest, ACsvReaderReadsBackTitlesAndDescriptions) {
  const QStringList texts = {"comma, inside", "quote \" inside", "line\nfeed", "lone\rreturn",
                             "crlf\r\nboth", "\"quoted\"", "plain", "ünïcödé ✓"};
  std::vector<TaskBlock> rows;
  for (qsizetype i = 0; i < texts.size(); ++i) {
    TaskBlock task = exportTask(QString::number(i), texts[i], localAt(3, 3, 9, 0));
    // Descriptions take the texts in reverse, so each text is tried in both columns. With eight
    // texts, none is paired with itself.
    task.description = texts[texts.size() - 1 - i];
    rows.push_back(task);
  }
  // The script reads raw bytes and sets newline='' so that Python does not translate line ends
  // before the csv reader sees them. It prints JSON, which carries line breaks inside fields back
  // unharmed.
  const QByteArray out = testing::runPython(
      QStringLiteral("import csv, io, json, sys\n"
                     "text = sys.stdin.buffer.read().decode('utf-8')\n"
                     "rows = list(csv.reader(io.StringIO(text, newline='')))\n"
                     "print(json.dumps([[r[1], r[13], len(r)] for r in rows]))\n"),
      buildCsv(rows).toUtf8());
  const Json read = parseJson(std::string_view(out.constData(), static_cast<size_t>(out.size())));
  ASSERT_TRUE(read.is_array()) << out.toStdString();
  // One more than the rows, for the header. A line break left unquoted would split a record and
  // change this count.
  ASSERT_EQ(read.size(), rows.size() + 1);
  EXPECT_EQ(read[0], Json::array({"title", "description", 16}));
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(read[i + 1], Json::array({toUtf8(rows[i].title), toUtf8(rows[i].description), 16}))
        << i;
  }
}

}  // namespace
}  // namespace nolvex
