/*
 * Checks the JSON export at two levels: the keys and values of single tasks, and the exact bytes
 * of long lists. The value tests parse the text back and look at the objects. The byte tests
 * compare the ways of making the text with one another: the whole text at once, pieces handed to a
 * sink, and runs of rows added one after another and then finished. A sink answers true to go on
 * and false to stop, and the tests count its calls to see that nothing follows a refusal.
 */
#include <gtest/gtest.h>

#include "ExportTaskRows.h"
#include "core/Json.h"
#include "models/export/JsonExport.h"
#include "models/task/ChecklistItem.h"
#include "models/task/HistoryEvent.h"
#include "models/task/TaskComment.h"
#include "models/task/TaskProperty.h"

namespace nolvex {
namespace {

using testing::exportTask;
using testing::localAt;

// The order matters as well as the names: tests compare this list with the keys as they were read,
// which works because Json keeps them in the order of the text. A new exported key belongs here at
// its place, and the counts of 31 and 29 below change with it.
const std::vector<std::string> kAllJsonKeys = {
    "id",          "title",         "description",  "start",
    "end",         "originalPlannedSeconds",        "actualDurationSeconds",
    "state",       "completion",    "rating",       "color",
    "checklist",   "comments",      "attachments",  "hasVoiceNote",
    "hasCanvas",   "pages",         "pageBlocks",   "rootTaskId",
    "isSplitSegment", "recurrenceId", "groupId",    "highFocus",
    "excludeFromLearning", "tags",  "properties",   "priority",
    "dueAt",       "history",       "createdAt",    "updatedAt"};

// A parse error fails the test but does not end it, so the caller still gets whatever parseJson
// returned.
Json readJson(const QString& text) {
  QString error;
  Json parsed = parseJson(text, &error);
  EXPECT_TRUE(error.isEmpty()) << error.toStdString();
  return parsed;
}

std::vector<std::string> keysOf(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

// Walks the full list rather than the missing names, so the keys that remain keep their export
// order.
std::vector<std::string> allKeysWithout(const std::vector<std::string>& missing) {
  std::vector<std::string> keys;
  for (const std::string& key : kAllJsonKeys) {
    if (std::find(missing.begin(), missing.end(), key) == missing.end()) keys.push_back(key);
  }
  return keys;
}

TEST(JsonExportTest, NoRowsGiveAnEmptyList) {
  EXPECT_EQ(buildJson({}), "[]");
}

TEST(JsonExportTest, KeysComeInTheirFixedOrderWithPagesOnlyWhenStored) {
  TaskBlock both = exportTask("a", "A", localAt(3, 3, 9, 0));
  both.additionalPagesJson = QStringLiteral(R"([{"i":"p1","d":"","c":"[]"}])");
  // An empty list is still a stored value, so "pageBlocks" must be written for it; the key is left
  // out only where the column was never set.
  both.pageBlocksJson = QStringLiteral("[]");
  TaskBlock pagesOnly = exportTask("b", "B", localAt(3, 3, 10, 0));
  pagesOnly.additionalPagesJson = both.additionalPagesJson;
  TaskBlock blocksOnly = exportTask("c", "C", localAt(3, 3, 11, 0));
  blocksOnly.pageBlocksJson = both.pageBlocksJson;
  const TaskBlock neither = exportTask("d", "D", localAt(3, 3, 12, 0));

  const Json list = readJson(buildJson({both, pagesOnly, blocksOnly, neither}));
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(keysOf(list[0]), kAllJsonKeys);
  EXPECT_EQ(keysOf(list[0]).size(), 31u);
  EXPECT_EQ(keysOf(list[1]), allKeysWithout({"pageBlocks"}));
  EXPECT_EQ(keysOf(list[2]), allKeysWithout({"pages"}));
  EXPECT_EQ(keysOf(list[3]), allKeysWithout({"pages", "pageBlocks"}));
  EXPECT_EQ(keysOf(list[3]).size(), 29u);
  // The pages are exported as one JSON string holding the column's text, not as a nested array.
  EXPECT_EQ(list[0]["pages"], toUtf8(*both.additionalPagesJson)) << "the column's text, as is";
}

TEST(JsonExportTest, ValuesOfATask) {
  TaskBlock task = exportTask("t", "Café", localAt(3, 3, 9, 0), 45);
  task.state = QStringLiteral("completed");
  task.voiceNotePath = QStringLiteral("/voice.m4a");
  task.checklistJson = QStringLiteral(R"([{"id":"1","text":"Step","done":true,"effort":"low"}])");
  task.commentsJson = QStringLiteral(R"([{"id":"c","text":"Nice","at":"2025-03-03T10:00:00"}])");
  task.tagsJson = QStringLiteral(R"(["x"])");
  task.propertiesJson = TaskProperty::encode({{"owner", "Ann"}});
  task.historyJson =
      QStringLiteral(R"([{"timestamp":"2025-03-03T09:30:00","type":"completed","detail":"d"}])");
  task.dueAt = localAt(3, 5, 17, 0);
  const Json object = readJson(buildJson({task}))[0];

  // The row's colour 0xFF2196F3 is written with alpha first and in lower case.
  EXPECT_EQ(object["color"], "#ff2196f3");
  EXPECT_EQ(object["completion"], 1.0);
  // The comparison above would also hold for the integer 1, so the number's type is checked apart:
  // it has to be written as 1.0.
  EXPECT_TRUE(object["completion"].is_number_float());
  EXPECT_TRUE(object["rating"].is_null());
  EXPECT_EQ(object["start"], "2025-03-03T09:00:00.000");
  EXPECT_EQ(object["end"], "2025-03-03T09:45:00.000");
  // 45 minutes times 60, the planned length that exportTask sets.
  EXPECT_EQ(object["originalPlannedSeconds"], 2700);
  EXPECT_EQ(object["actualDurationSeconds"], 0);
  EXPECT_EQ(object["state"], "completed");
  // Only the text and the done mark of a step are exported; its id and effort are left out.
  // Comments likewise lose their id, and their times gain milliseconds.
  EXPECT_EQ(object["checklist"], Json::parse(R"([{"text":"Step","done":true}])"));
  EXPECT_EQ(object["comments"], Json::parse(R"([{"text":"Nice","at":"2025-03-03T10:00:00.000"}])"));
  EXPECT_EQ(object["hasVoiceNote"], true);
  EXPECT_EQ(object["hasCanvas"], false);
  EXPECT_EQ(object["isSplitSegment"], false);
  EXPECT_TRUE(object["recurrenceId"].is_null());
  EXPECT_EQ(object["tags"], Json::array({"x"}));
  EXPECT_EQ(object["properties"], Json::parse(R"([{"name":"owner","value":"Ann"}])"));
  EXPECT_EQ(object["priority"], "none");
  EXPECT_EQ(object["dueAt"], "2025-03-05T17:00:00.000");
  EXPECT_EQ(object["history"],
            Json::parse(R"([{"timestamp":"2025-03-03T09:30:00.000","type":"completed","detail":"d"}])"));
}

TEST(JsonExportTest, TextIsIndentedByTwoSpacesWithCharactersWrittenRaw) {
  const QString text = buildJson({exportTask("t", "Café ✓", localAt(3, 3, 9, 0))});
  EXPECT_TRUE(text.startsWith(QStringLiteral("[\n  {\n    \"id\": \"t\",\n    \"title\": \"Café ✓\",")))
      << text.left(80).toStdString();
  EXPECT_TRUE(text.endsWith(QStringLiteral("\n  }\n]")));
  EXPECT_FALSE(text.contains(QStringLiteral("\\u00e9")));
}

TEST(JsonExportTest, ATitleThatIsNoValidTextDoesNotThrow) {
  // A lone surrogate has no UTF-8 form; the export replaces it rather than failing.
  const QString broken = QStringLiteral("bad") + QChar(0xD800) + QStringLiteral("title");
  TaskBlock task = exportTask("t", broken, localAt(3, 3, 9, 0));
  // fromUtf8 already puts replacement characters for these bad bytes, so the lone surrogate in the
  // title is what still lacks a UTF-8 form when the export runs.
  task.description = QString::fromUtf8("\xff\xfe in the notes");
  QString text;
  EXPECT_NO_THROW(text = buildJson({task}));
  const Json object = readJson(text)[0];
  EXPECT_TRUE(object["title"].get<std::string>().starts_with("bad"));
  EXPECT_TRUE(object["title"].get<std::string>().ends_with("title"));
}

// The text is written straight from the rows, a few hundred at a time on several threads; it must
// be exactly what the JSON library's two-space dump of the same objects gives, runs joined in
// order, whatever the characters in the fields.
TEST(JsonExportTest, AManyRowExportIsTheLibrarysOwnIndentedDumpOfItsObjects) {
  std::vector<TaskBlock> rows;
  // With runs of a few hundred rows, 1201 rows need several, so the joins between them are covered
  // too. The title mixes a quote, a backslash, a tab, a line break, a control character and a
  // character outside ASCII, and the optional fields change from row to row.
  for (int i = 0; i < 1201; ++i) {
    TaskBlock task = exportTask(QStringLiteral("t%1").arg(i),
                                QStringLiteral("Quote \" back\\ tab\t nl\n ✓ \x01 %1").arg(i),
                                localAt(3, 3, 9, 0).addSecs(i * 60));
    task.checklistJson = encodeChecklist({{.id = "c", .text = "Step \"one\"", .done = i % 2 == 0}});
    if (i % 3 == 0) task.additionalPagesJson = QStringLiteral(R"([{"id":"p","description":"x"}])");
    // Row 0 gets a rating of 0 and the others negative ones, so a set zero and a minus sign both
    // pass through the number writing.
    if (i % 5 == 0) task.rating = -i;
    rows.push_back(task);
  }
  const QByteArray text = buildJsonUtf8(rows);
  const Json parsed = Json::parse(text.toStdString());
  ASSERT_EQ(parsed.size(), rows.size());
  EXPECT_EQ(parsed[1200]["id"], "t1200");
  // Parsing and dumping again gives the same bytes only if indentation, escapes, number forms and
  // key order are all the library's own.
  EXPECT_EQ(parsed.dump(2), text.toStdString());
  EXPECT_EQ(buildJson(rows), QString::fromUtf8(text));

  // Handed on a piece at a time for a file, the pieces in order are the same bytes.
  std::string pieces;
  int handed = 0;
  ASSERT_TRUE(writeJsonUtf8(rows, [&](std::string_view bytes) {
    pieces += bytes;
    ++handed;
    return true;
  }));
  EXPECT_GT(handed, 3);
  EXPECT_EQ(pieces, text.toStdString());

  // A piece that cannot be kept stops the writing: no later piece is handed on.
  handed = 0;
  // The sink accepts the first piece and refuses the second, so a count of exactly 2 shows that
  // the refusal ended the writing.
  EXPECT_FALSE(writeJsonUtf8(rows, [&](std::string_view) { return ++handed < 2; }));
  EXPECT_EQ(handed, 2);
}

// Made from runs as they are read, the text is the same bytes however the rows were cut into
// runs; the first piece the sink refuses ends it.
TEST(JsonExportTest, TextMadeFromRunsAsTheyComeIsTheWholeListsText) {
  std::vector<TaskBlock> rows;
  for (int i = 0; i < 23; ++i) {
    rows.push_back(exportTask(QStringLiteral("t%1").arg(i), QStringLiteral("Task \"%1\" ✓").arg(i),
                              localAt(3, 3, 9, 0).addSecs(i * 60)));
  }
  // Runs of 5 cut 23 rows into four full runs and one of 3, runs of 23 take them whole, and runs
  // of 40 are longer than any list. With no rows add is not called at all, and finish alone has to
  // give the empty list's text.
  for (const size_t rowsPerRun : {size_t{1}, size_t{5}, size_t{23}, size_t{40}}) {
    for (const size_t count : {size_t{0}, size_t{1}, size_t{5}, size_t{23}}) {
      const std::vector<TaskBlock> list(rows.begin(), rows.begin() + std::ptrdiff_t(count));
      std::string text;
      JsonTextRuns runs([&](std::string_view bytes) {
        text += bytes;
        return true;
      });
      for (size_t first = 0; first < count; first += rowsPerRun) {
        const auto from = list.begin() + std::ptrdiff_t(first);
        ASSERT_TRUE(runs.add({from, list.begin() + std::ptrdiff_t(std::min(count, first + rowsPerRun))}));
      }
      ASSERT_TRUE(runs.finish());
      EXPECT_EQ(text, buildJsonUtf8(list).toStdString()) << count << " rows, runs of " << rowsPerRun;
    }
  }

  int handed = 0;
  JsonTextRuns refused([&](std::string_view) { return ++handed < 2; });
  bool kept = true;
  for (size_t first = 0; first < rows.size() && kept; first += 2) {
    kept = refused.add({rows.begin() + std::ptrdiff_t(first),
                        rows.begin() + std::ptrdiff_t(std::min(rows.size(), first + 2))});
  }
  // The refusal may show in an add or only in finish, since it depends on when the second piece is
  // handed on. After a refused add the short circuit skips finish, and the count must be 2 either
  // way.
  EXPECT_FALSE(kept && refused.finish());
  EXPECT_EQ(handed, 2);
}

}  // namespace
}  // namespace nolvex
