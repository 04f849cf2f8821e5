/*
 * Checks the Markdown document made from task rows: front matter and a top heading for the
 * earliest task, then a section with a summary line for each later one. Most tests compare long
 * stretches of text, so blank lines, separators and field order are all fixed by them. The quoting
 * of front matter values is checked twice, against written forms and by letting a real YAML reader
 * take the finished documents apart. That second check needs Python with its YAML module on the
 * machine.
 */
#include <gtest/gtest.h>

#include "ExportTaskRows.h"
#include "core/Json.h"
#include "models/export/MarkdownExport.h"
#include "models/page/BlockPage.h"
#include "models/task/ChecklistItem.h"
#include "models/task/TaskProperty.h"
#include "utils/export/YamlScalar.h"

namespace nolvex {
namespace {

using testing::exportTask;
using testing::localAt;

// A step without a parent stands at the top level; one with a parent id is written indented below
// that step.
ChecklistItem step(const QString& id, const QString& text, bool done,
                   std::optional<QString> parent = std::nullopt) {
  ChecklistItem item;
  item.id = id;
  item.text = text;
  item.done = done;
  item.parentId = std::move(parent);
  return item;
}

// The title is a marker: pages are headed by their number, so this text must not turn up in a
// document.
BlockPage pageWith(const QString& id, const QString& text, const QList<ChecklistItem>& steps) {
  BlockPage page;
  page.id = id;
  page.title = QStringLiteral("Not written");
  page.description = text;
  page.checklistJson = encodeChecklist(steps);
  return page;
}

TEST(MarkdownExportTest, TwoTasksGiveFrontMatterThenASectionWithItsSummaryLine) {
  const TaskBlock plan = exportTask("a", "Plan: Q3", localAt(3, 3, 9, 0), 60);
  TaskBlock review = exportTask("b", "Review", localAt(3, 3, 11, 0), 30);
  review.state = QStringLiteral("completed");
  review.rating = 3;
  review.priority = QStringLiteral("high");
  // "Plan" starts at 9:00 and so comes first, with its fields in the front matter. "Review"
  // follows under a second-level heading, its state, times, three stars for the rating of 3 and
  // priority on one line.
  const QString expected = QStringLiteral(
      "---\ntitle: \"Plan: Q3\"\nstate: upcoming\nstart: 2025-03-03T09:00:00.000\n"
      "end: 2025-03-03T10:00:00.000\n---\n\n# Plan: Q3\n\n\n---\n\n## Review\n\n"
      "**Completed**  ·  Mar 3, 2025 11:00 – Mar 3, 2025 11:30  ·  ★★★  ·  Priority: high\n\n\n"
      "---\n\n");
  // Given in the other order: the document walks the tasks by start.
  EXPECT_EQ(buildMarkdown({review, plan}, ClockCycle::twentyFourHour), expected);
  EXPECT_TRUE(buildMarkdown({plan, review}, ClockCycle::twelveHour)
                  .contains(QStringLiteral("Mar 3, 2025 11:00 – Mar 3, 2025 11:30")));
  // 11:00 reads the same on both clocks, so a task at 18:05 is needed to show the difference: it
  // becomes 6:05, and its end 30 minutes later 6:35.
  TaskBlock evening = exportTask("c", "Evening", localAt(3, 3, 18, 5), 30);
  EXPECT_TRUE(buildMarkdown({plan, evening}, ClockCycle::twelveHour)
                  .contains(QStringLiteral("Mar 3, 2025 6:05 – Mar 3, 2025 6:35")));
}

TEST(MarkdownExportTest, EmptyListGivesEmptyText) {
  EXPECT_EQ(buildMarkdown({}, ClockCycle::twentyFourHour), QString());
}

TEST(MarkdownExportTest, AnUnscheduledFirstTaskSaysSoAndHasNoTimes) {
  TaskBlock tray = exportTask("a", "  Someday  ", localAt(3, 3, 9, 0));
  // The row keeps its start and end; the flag alone has to keep them out of the document.
  tray.unscheduled = true;
  tray.recurrenceId = QStringLiteral("r1");
  tray.tagsJson = QStringLiteral(R"(["home","deep-work"])");
  tray.dueAt = localAt(3, 9, 17, 0);
  tray.propertiesJson = TaskProperty::encode({{"due on", "2025-03-03"}, {"owner", "Ann"}});
  // The tags come out sorted, not in their stored order, and "deep-work" is quoted while home
  // stays bare. The property holding a date is quoted so that YAML reads it as text, whereas the
  // task's own due time is written without quotes.
  EXPECT_EQ(buildMarkdown({tray}, ClockCycle::twentyFourHour),
            QStringLiteral("---\ntitle: Someday\nstate: upcoming\nscheduled: false\n"
                           "recurring: true\ntags: [\"deep-work\", home]\n"
                           "due: 2025-03-09T17:00:00.000\ndue on: \"2025-03-03\"\n"
                           "owner: Ann\n---\n\n# Someday\n\n\n---\n\n"));

  // The same fields on a task that is not the first go into the summary line: there they carry no
  // quotes, the due time takes its display form, and an empty title becomes Untitled.
  TaskBlock later = tray;
  later.id = QStringLiteral("b");
  later.title = QString();
  EXPECT_TRUE(buildMarkdown({exportTask("first", "First", localAt(3, 1, 8, 0)), later},
                            ClockCycle::twentyFourHour)
                  .contains(QStringLiteral(
                      "## Untitled\n\nNot scheduled  ·  Recurring  ·  Tags: deep-work, home  ·  "
                      "Due: Mar 9, 2025 17:00  ·  due on: 2025-03-03  ·  owner: Ann\n\n")));
}

TEST(MarkdownExportTest, PagesChecklistsAndFilesFollowTheTask) {
  TaskBlock task = exportTask("a", "Trip", localAt(3, 3, 9, 0));
  task.description = QStringLiteral("  Pack light  ");
  task.checklistJson =
      encodeChecklist({step("1", "Passport", true), step("2", "Copy", false, QString("1"))});
  // The task itself counts as the first page, so added pages are numbered from 2. The second one
  // has neither text nor steps and still gets its heading.
  task.additionalPagesJson = encodeAdditionalPages(
      {pageWith("p1", "Day one", {step("3", "Museum", false)}), pageWith("p2", "", {})});
  task.attachmentsJson = QStringLiteral(R"(["/home/me/ticket.pdf"])");
  // Only the end is compared, which leaves the front matter to the other tests.
  EXPECT_TRUE(buildMarkdown({task}, ClockCycle::twentyFourHour)
                  .endsWith(QStringLiteral(
                      "# Trip\n\nPack light\n\n- [x] Passport\n  - [ ] Copy\n\n## Page 2\n\n"
                      "Day one\n\n- [ ] Museum\n\n## Page 3\n\n\n## Files\n\n"
                      "- `/home/me/ticket.pdf`\n\n---\n\n")));
}

TEST(MarkdownExportTest, YamlValuesAreQuotedWhenAReaderWouldTakeThemApart) {
  // Some characters matter only by position: a star at the front would be read as an alias and is
  // quoted, while one inside a word stays bare. Line breaks and U+2028 are written as escapes,
  // because a raw one could end the value's line.
  const std::pair<QString, QString> cases[] = {
      {"Plain words", "Plain words"},
      {"Plan: Q3", "\"Plan: Q3\""},
      {"2025-03-03", "\"2025-03-03\""},
      {"#1 [a] {b}", "\"#1 [a] {b}\""},
      {"say \"hi\" \\ 'x'", "\"say \\\"hi\\\" \\\\ 'x'\""},
      // Mended: a line break or a leading indicator left bare broke the front matter.
      {"x\nstate: done", "\"x\\nstate: done\""},
      {"*starred*", "\"*starred*\""},
      {"&anchor", "\"&anchor\""},
      {"!tag", "\"!tag\""},
      {"| block", "\"| block\""},
      {"> folded", "\"> folded\""},
      {"%directive", "\"%directive\""},
      {"@handle", "\"@handle\""},
      {"`code`", "\"`code`\""},
      {"a\rb", "\"a\\rb\""},
      {"mid*star", "mid*star"},
      {"line\u2028separator", "\"line\\u2028separator\""},
  };
  for (const auto& [value, written] : cases) {
    EXPECT_EQ(yamlValue(value), written) << value.toStdString();
  }
}

// Debian's YAML reader parses each front matter and gives back the texts written into it.
TEST(MarkdownExportTest, AYamlReaderReadsBackEveryFrontMatterValue) {
  const QStringList titles = {"Plan: Q3",   "*starred*",        "x\nstate: done", "say \"hi\"",
                              "back\\slash", "&anchor !tag",    "| pipe",         "> quote",
                              "% per cent",  "@at `tick`",      "a\r\nb",         "tab\tinside",
                              "Ünïcödé ✓",   "- dash first",    "[bracket]",      "{brace}"};
  Json documents = Json::array();
  for (const QString& title : titles) {
    TaskBlock task = exportTask("t", title, localAt(3, 3, 9, 0));
    task.tagsJson = QStringLiteral(R"(["deep-work","home"])");
    // The same text goes in as a property too: the title is compared trimmed, the property exactly
    // as given.
    task.propertiesJson = TaskProperty::encode({{"notes", title}});
    documents.push_back(toUtf8(buildMarkdown({task}, ClockCycle::twentyFourHour)));
  }
  // Each document opens with the marker line, so piece 0 of the split is empty and piece 1 is the
  // front matter. YAML turns the bare start and end into date objects, which json.dumps can write
  // only through default=str. All documents go through one Python run.
  const QByteArray out = testing::runPython(
      QStringLiteral("import json, sys, yaml\n"
                     "docs = json.load(sys.stdin)\n"
                     "print(json.dumps([yaml.safe_load(d.split('---\\n')[1]) for d in docs],"
                     " default=str))\n"),
      QByteArray::fromStdString(documents.dump()));
  const Json read = parseJson(std::string_view(out.constData(), static_cast<size_t>(out.size())));
  // If the script failed, its output may be no list; stopping here keeps the loop from indexing
  // into something else.
  ASSERT_TRUE(read.is_array()) << out.toStdString();
  ASSERT_EQ(read.size(), static_cast<size_t>(titles.size()));
  for (qsizetype i = 0; i < titles.size(); ++i) {
    const Json& front = read[static_cast<size_t>(i)];
    const std::string title = toUtf8(titles[i].trimmed());
    EXPECT_EQ(front["title"], title) << title;
    // For the title with "state: done" on its second line, this shows that the break did not turn
    // into a key of its own.
    EXPECT_EQ(front["state"], "upcoming") << title;
    EXPECT_EQ(front["tags"], Json::array({"deep-work", "home"})) << title;
    EXPECT_EQ(front["notes"], toUtf8(titles[i])) << title;
  }
}

}  // namespace
}  // namespace nolvex
