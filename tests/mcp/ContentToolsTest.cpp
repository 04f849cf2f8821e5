// The content tools: voice notes, checklist templates, page notes and checklists, shown sections,
// the board's place in exports, saved drafts and links between tasks.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QDir>
#include <QFile>

#include "ToolFixture.h"
#include "data/AppDatabase.h"
#include "data/SavedListQueries.h"
#include "data/tables/ChecklistSnippets.h"
#include "mcp/TarpinTools.h"
#include "models/board/BoardLayout.h"
#include "models/page/BlockPage.h"
#include "models/task/ChecklistItem.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/BoardStore.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/TaskTrashStore.h"
#include "state/repository/UndoManager.h"
#include "utils/format/ClockPreference.h"

namespace nolvex {
namespace {

// Helpers for reading a page's content back from the row and for building arguments. They take
// page numbers counted from 1, as the tools do.
class ContentToolsTest : public testing::ToolFixture {
 protected:
  // Writes a file of exactly size bytes and hands the path back for use in the same expression.
  // The file is closed when out is destroyed on return, so its full size is on disk before the
  // caller goes on.
  QString file(const QString& path, qsizetype size = 16) {
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QByteArray(size, 'v'));
    return path;
  }
  // Starts from the task's id and copies the other arguments over it, so an "id" in more would
  // win. Called with the task alone, it gives the arguments for leaving everything optional out.
  Json args(const TaskBlock& task, Json more = Json::object()) {
    Json all = {{"id", toUtf8(task.id)}};
    for (const auto& [key, value] : more.items()) all[key] = value;
    return all;
  }
  // Page 1 is read from the row and page N from index N - 2 of the additional pages. The page has
  // to exist, since at() does not accept an index outside the list.
  QList<ChecklistItem> checklistOn(const QString& id, int page) {
    const TaskBlock row = reread(id);
    if (page == 1) return TaskBlockX::checklist(row);
    return TaskBlockX::additionalPages(row).value().at(page - 2).checklist().value();
  }
  QString notesOn(const QString& id, int page) {
    const TaskBlock row = reread(id);
    if (page == 1) return row.description;
    return TaskBlockX::additionalPages(row).value().at(page - 2).description;
  }
  std::optional<QString> undoLabel() { return undo().state().undoLabel; }
  // The id of the one stored template of that name.
  QString snippetId(const QString& name) {
    for (const QString& line : call("list_checklist_snippets").text.split('\n')) {
      // The " (" belongs to the match, so that looking for "Two" does not stop at a name that
      // merely begins with it. The first matching line wins; with none, the failure is recorded
      // and the test goes on with an empty id.
      if (line.startsWith(name + " (")) return idIn(line);
    }
    ADD_FAILURE() << "no template " << name.toStdString();
    return {};
  }
};

TEST_F(ContentToolsTest, TheFamilyFollowsThePageToolsWithItsSchemasAndHints) {
  const auto tools = buildTarpinTools(repository(), container().read(appFoldersProvider));
  QStringList names;
  for (const McpTool& tool : tools) names << tool.name;
  const QStringList family = {"set_voice_note",
                              "get_voice_storage_usage",
                              "list_checklist_snippets",
                              "save_checklist_snippet",
                              "delete_checklist_snippet",
                              "insert_checklist_snippet",
                              "set_page_notes",
                              "set_page_checklist",
                              "get_page_sections",
                              "set_page_section_visibility",
                              "set_board_export_visibility",
                              "get_content_versions",
                              "restore_content_version",
                              "get_backlinks",
                              "get_outbound_links"};
  // Found by name: the families listed before and after this one move its position.
  ASSERT_EQ(names.mid(names.indexOf(family.front()), family.size()), family);
  // Relies on the assertion above: indexOf gives -1 for a name that is not there, which is no
  // valid position in tools.
  const auto tool = [&](const char* name) { return tools[names.indexOf(name)]; };

  for (const QString& name : family) {
    const Json hints = tool(name.toUtf8().constData()).toJson()["annotations"];
    // The expected hints follow from the name. Names starting with get_ or list_ are read-only and
    // are checked no further. Of the rest, the delete tool alone is destructive and the set_ tools
    // alone are idempotent, so insert_checklist_snippet expects false for all three hints.
    const bool reads = name.startsWith("get_") || name.startsWith("list_");
    EXPECT_EQ(hints["readOnlyHint"], reads) << name.toStdString();
    if (reads) continue;
    EXPECT_EQ(hints["destructiveHint"], name == "delete_checklist_snippet") << name.toStdString();
    EXPECT_EQ(hints["idempotentHint"], name.startsWith("set_")) << name.toStdString();
  }

  // Comparing the dumped text fixes the order of the keys as well as their content.
  EXPECT_EQ(tool("get_voice_storage_usage").inputSchema.dump(),
            R"({"type":"object","properties":{}})");
  EXPECT_EQ(tool("set_page_checklist").inputSchema["properties"]["items"].dump(),
            R"({"type":"array","description":"The steps, in order.","items":{"type":"object",)"
            R"("properties":{"text":{"type":"string","description":"What the step says."},)"
            R"("done":{"type":"boolean","description":"Whether it is already ticked."}},)"
            R"("required":["text"]}})");
  EXPECT_EQ(tool("save_checklist_snippet").inputSchema.dump(),
            R"({"type":"object","properties":{"name":{"type":"string","description":)"
            R"("What to call the template."},"items":{"type":"array","items":{"type":"string"},)"
            R"("description":"The steps, in order."}},"required":["name","items"]})");
  const Json sections = tool("set_page_section_visibility").inputSchema;
  // The schema offers six sections, although the tool also accepts the other names that
  // get_page_sections lists, such as "title" and "comments".
  EXPECT_EQ(sections["properties"]["section"].dump(),
            R"({"type":"string","enum":["properties","description","checklist","canvas",)"
            R"("board","utilities"],"description":"Which built-in section."})");
  // "page" is not required here; a call without it works on page 1.
  EXPECT_EQ(sections["required"].dump(), R"(["id","section","shown"])");
  EXPECT_EQ(tool("restore_content_version").inputSchema["required"].dump(),
            R"(["id","versionId"])");
}

TEST_F(ContentToolsTest, AVoiceNoteIsSetOnlyFromARegularFileAndClearedWithoutAPath) {
  const TaskBlock trip = task("Trip");
  const QString memo = file(QDir(root()).filePath("memo.m4a"));
  Reply set = call("set_voice_note", args(trip, {{"path", toUtf8(memo)}}));
  EXPECT_EQ(set.text, "Set the voice note on \"Trip\".");
  EXPECT_EQ(reread(trip.id).voiceNotePath, memo);
  EXPECT_EQ(undoLabel(), "Update voice note");
  // Kept where it is: the file is not copied anywhere.
  EXPECT_FALSE(QDir(supportFolder()).exists("voice"));

  const QString fifo = QDir(root()).filePath("pipe");
  ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  const int steps = undo().undoCount();
  // An empty path is refused like a wrong one. Only a null or absent path clears the note, so a
  // caller that sends an empty string by mistake does not lose the recording's link.
  for (const QString& path : {QDir(root()).filePath("gone.m4a"), QString(), fifo, root()}) {
    const Reply refused = call("set_voice_note", args(trip, {{"path", toUtf8(path)}}));
    EXPECT_TRUE(refused.isError);
    EXPECT_EQ(refused.text, QStringLiteral("No file at \"%1\".").arg(path));
  }
  EXPECT_EQ(reread(trip.id).voiceNotePath, memo);
  EXPECT_EQ(undo().undoCount(), steps);

  EXPECT_EQ(call("set_voice_note", args(trip, {{"path", nullptr}})).text,
            "Cleared the voice note on \"Trip\".");
  EXPECT_FALSE(reread(trip.id).voiceNotePath);
  // Clearing when nothing is set gives the same answer as clearing a real note.
  EXPECT_EQ(call("set_voice_note", args(trip)).text, "Cleared the voice note on \"Trip\".");
  EXPECT_EQ(call("set_voice_note", R"({"id":"ghost"})").text,
            "No task with id \"ghost\". Use list_tasks or search_tasks to find one.");
}

TEST_F(ContentToolsTest, VoiceStorageCountsEveryFileInTheVoiceFolder) {
  EXPECT_EQ(call("get_voice_storage_usage").text, "No voice notes stored.");
  const QDir voice(QDir(supportFolder()).filePath("voice"));
  // A folder that does not exist and one that is empty must read the same.
  ASSERT_TRUE(QDir().mkpath(voice.path()));
  EXPECT_EQ(call("get_voice_storage_usage").text, "No voice notes stored.");
  // 3000 bytes are about 0.003 MB, which one decimal place shows as 0.0.
  file(voice.filePath("a.m4a"), 3000);
  EXPECT_EQ(call("get_voice_storage_usage").text, "1 voice note, 0.0MB.");
  // No task refers to this one; it takes room all the same.
  file(voice.filePath("b.m4a"), 1572864);
  EXPECT_EQ(call("get_voice_storage_usage").text, "2 voice notes, 1.5MB.");
}

TEST_F(ContentToolsTest, TemplatesAreSavedListedAndDeletedByName) {
  EXPECT_EQ(call("list_checklist_snippets").text, "No saved checklist snippets.");
  // Templates are not part of undo.
  const int undoSteps = undo().undoCount();
  // The number 3 is turned into the text "3" and the empty string is kept as a step, so three
  // steps are counted. The name is trimmed before it is stored.
  const Reply saved =
      call("save_checklist_snippet", R"({"name":"  Packing ","items":["Pack",3,""]})");
  EXPECT_EQ(saved.text, "Saved the checklist template \"Packing\" (3 steps).");
  // A second save under the same name adds another template and does not overwrite the first; only
  // the ids tell them apart.
  EXPECT_EQ(call("save_checklist_snippet", R"({"name":"Packing","items":["Go"]})").text,
            "Saved the checklist template \"Packing\" (1 steps).");
  EXPECT_EQ(undo().undoCount(), undoSteps);
  const QStringList lines = call("list_checklist_snippets").text.split('\n');
  ASSERT_EQ(lines.size(), 2);
  // The id is taken from the line itself, as it is not known beforehand. What this checks is the
  // layout around it.
  EXPECT_EQ(lines[0], "Packing (3 steps)  [" + idIn(lines[0]) + "]");
  EXPECT_EQ(lines[1], "Packing (1 steps)  [" + idIn(lines[1]) + "]");
  EXPECT_NE(idIn(lines[0]), idIn(lines[1]));

  const TaskBlock trip = task("Trip");
  // Inserting is how the stored steps become visible here, since the listing gives just their
  // number. Without a page they go to page 1.
  ASSERT_FALSE(call("insert_checklist_snippet", args(trip, {{"snippetId", toUtf8(idIn(lines[0]))}}))
                   .isError);
  const QList<ChecklistItem> steps = checklistOn(trip.id, 1);
  ASSERT_EQ(steps.size(), 3);
  EXPECT_EQ(steps[0].text, "Pack");
  EXPECT_EQ(steps[1].text, "3");
  EXPECT_EQ(steps[2].text, "");

  // Each text is spliced into the request as raw JSON: an empty array, a string, null and an
  // object. Unlike the checklist of a page, a template may not be empty.
  for (const char* items : {R"([])", R"("Pack")", R"(null)", R"({"a":1})"}) {
    const Reply refused = call("save_checklist_snippet",
                               Json::parse(std::string(R"({"name":"X","items":)") + items + "}"));
    EXPECT_TRUE(refused.isError) << items;
    EXPECT_EQ(refused.text, "\"items\" is required and must be a non-empty array of strings");
  }
  EXPECT_EQ(call("save_checklist_snippet", R"({"name":"  ","items":["a"]})").text,
            "\"name\" is required and must be a non-empty string");

  // Counted again because the insert changed a task in the meantime, so the earlier number no
  // longer serves as a baseline.
  const int afterInsert = undo().undoCount();
  const Reply deleted =
      call("delete_checklist_snippet", Json{{"id", toUtf8(" " + idIn(lines[0]) + " ")}});
  EXPECT_EQ(deleted.text, "Deleted the checklist template.");
  // The other template has the same name and survives, so deletion goes by id.
  EXPECT_EQ(call("list_checklist_snippets").text, lines[1]);
  const Reply unknown = call("delete_checklist_snippet", R"({"id":"never-was"})");
  // Deleting an id that was never stored counts as success, which makes a repeated delete
  // harmless.
  EXPECT_FALSE(unknown.isError);
  EXPECT_EQ(unknown.text, "Deleted the checklist template.");
  EXPECT_EQ(undo().undoCount(), afterInsert);
}

TEST_F(ContentToolsTest, TemplateStepsCarryTimedIdsAndInsertTwiceWithFreshIdsAndParents) {
  ASSERT_FALSE(call("save_checklist_snippet", R"({"name":"Two","items":["a","b"]})").isError);
  // Step ids are the clock's time in microseconds, a dash and the step's index. The expected
  // prefix can be worked out after the save because the test clock does not advance on its own.
  const QString micros = QString::number(clock().now().toMSecsSinceEpoch() * 1000);
  std::vector<ChecklistSnippet> stored;
  // The callback fills stored by reference, so stored is declared before the watch and outlives
  // it. The size check right after needs the first result to be delivered before the call returns.
  const DatabaseWatch watch =
      repository()->fields().watchChecklistSnippets([&](Result<ChecklistSnippets> read) {
        if (read) stored = std::move(read).value();
      });
  ASSERT_EQ(stored.size(), 1u);
  const QList<ChecklistItem> made = decodeChecklist(stored[0].itemsJson).value();
  ASSERT_EQ(made.size(), 2);
  EXPECT_EQ(made[0].id, micros + "-0");
  EXPECT_EQ(made[1].id, micros + "-1");
  EXPECT_FALSE(made[0].done);
  EXPECT_FALSE(made[1].parentId);

  // Saved through the repository because the tool takes plain strings and cannot express a parent
  // or an effort.
  ChecklistItem parent{.id = "t1", .text = "Book"};
  ChecklistItem child{.id = "t2", .text = "Hotel", .effort = TaskEffort::high, .parentId = "t1"};
  ASSERT_TRUE(repository()->fields().saveChecklistSnippet("Nested", {parent, child}));
  const TaskBlock trip = task("Trip");
  ASSERT_EQ(repository()->pages().addPage(trip.id).value(), 2);
  const Json insert = args(trip, {{"snippetId", toUtf8(snippetId("Nested"))}, {"page", 2}});
  EXPECT_EQ(call("insert_checklist_snippet", insert).text,
            "Inserted \"Nested\" onto page 2 of \"Trip\".");
  // The same request once more: two steps inserted twice make the four counted below.
  EXPECT_FALSE(call("insert_checklist_snippet", insert).isError);
  const QList<ChecklistItem> steps = checklistOn(trip.id, 2);
  ASSERT_EQ(steps.size(), 4);
  QSet<QString> ids;
  for (const ChecklistItem& step : steps) ids.insert(step.id);
  // Four different ids mean that neither copy shares one with the other.
  EXPECT_EQ(ids.size(), 4);
  EXPECT_FALSE(ids.contains("t1"));
  // Parent links have to be rewritten to the new ids, and within the same copy: step 1 points to
  // step 0 and step 3 to step 2. A link still naming "t1" would point to a step that is not on the
  // page.
  EXPECT_EQ(steps[1].parentId, steps[0].id);
  EXPECT_EQ(steps[3].parentId, steps[2].id);
  EXPECT_EQ(steps[3].effort, TaskEffort::high);
  EXPECT_TRUE(checklistOn(trip.id, 1).isEmpty());

  // The id in the answer has lost its spaces, so it was trimmed before the lookup.
  EXPECT_EQ(call("insert_checklist_snippet", args(trip, {{"snippetId", " nope "}})).text,
            "No checklist template with id \"nope\". Use list_checklist_snippets to find one.");
  EXPECT_EQ(call("insert_checklist_snippet",
                 args(trip, {{"snippetId", toUtf8(snippetId("Nested"))}, {"page", 3}}))
                .text,
            "\"Trip\" only has 2 page(s).");
  // The template is looked up only after the page is known to be there.
  EXPECT_EQ(call("insert_checklist_snippet", args(trip, {{"snippetId", "nope"}, {"page", 0}})).text,
            "\"Trip\" only has 2 page(s).");
}

TEST_F(ContentToolsTest, APageChecklistIsReplacedOnlyWhenEveryStepReads) {
  const TaskBlock trip = task("Trip");
  ASSERT_EQ(repository()->pages().addPage(trip.id).value(), 2);
  // Only a real true ticks a step. The string "true" leaves the second one open, although other
  // tools here do accept it for a yes or no argument. The text is trimmed.
  const Reply set =
      call("set_page_checklist",
           args(trip, {{"page", 2}, {"items", Json::parse(R"([{"text":"  Passport ","done":true},
                                                               {"text":"Tickets","done":"true"}])")}}));
  EXPECT_EQ(set.text, "Set 2 steps on page 2 of \"Trip\".");
  EXPECT_EQ(undoLabel(), "Edit page");
  QList<ChecklistItem> steps = checklistOn(trip.id, 2);
  ASSERT_EQ(steps.size(), 2);
  EXPECT_EQ(steps[0].text, "Passport");
  EXPECT_TRUE(steps[0].done);
  EXPECT_FALSE(steps[1].done);
  EXPECT_EQ(steps[1].id, QString::number(clock().now().toMSecsSinceEpoch() * 1000) + "-1");

  const int undoSteps = undo().undoCount();
  // Positions in the sentences count from 0. In the first two cases the step at index 0 is valid
  // and still must not be written, because one bad step refuses the whole list.
  const std::vector<std::pair<const char*, QString>> refusals = {
      {R"([{"text":"Fine"},{"text":"   "}])", "items[1] needs a non-empty \"text\""},
      {R"([{"text":"Fine"},"Bare"])", "items[1] must be an object"},
      {R"([{"done":true}])", "items[0] needs a non-empty \"text\""},
      {R"([{"text":5}])", "items[0] needs a non-empty \"text\""},
      {R"("Passport")", "items must be an array"},
      {R"(null)", "items must be an array"},
  };
  for (const auto& [items, sentence] : refusals) {
    const Reply refused =
        call("set_page_checklist", args(trip, {{"page", 2}, {"items", Json::parse(items)}}));
    EXPECT_TRUE(refused.isError) << items;
    EXPECT_EQ(refused.text, sentence) << items;
  }
  EXPECT_EQ(checklistOn(trip.id, 2).size(), 2);
  EXPECT_EQ(undo().undoCount(), undoSteps);

  // The page has no default in this tool. A call that replaces everything on a page has to name
  // it.
  EXPECT_EQ(call("set_page_checklist", args(trip, {{"items", Json::array()}})).text,
            "\"page\" is required and must be a whole number");
  // The items are wrong as well, but the page is checked first.
  EXPECT_EQ(call("set_page_checklist", args(trip, {{"page", 3}, {"items", "x"}})).text,
            "\"Trip\" only has 2 page(s).");
  EXPECT_EQ(call("set_page_checklist",
                 args(trip, {{"page", 1}, {"items", Json::parse(R"([{"text":"One"}])")}}))
                .text,
            "Set 1 step on page 1 of \"Trip\".");
  EXPECT_EQ(undoLabel(), "Edit checklist");
  // An empty array is a valid way to clear the page's checklist, and page 1 keeps its own step.
  EXPECT_EQ(call("set_page_checklist", args(trip, {{"page", 2}, {"items", Json::array()}})).text,
            "Set 0 steps on page 2 of \"Trip\".");
  EXPECT_TRUE(checklistOn(trip.id, 2).isEmpty());
  EXPECT_EQ(checklistOn(trip.id, 1).size(), 1);
}

TEST_F(ContentToolsTest, PageNotesAreReplacedAndKeepAtMostOneDraftPerFiveMinutes) {
  const TaskBlock trip = task("Trip");
  ASSERT_EQ(repository()->pages().addPage(trip.id).value(), 2);
  EXPECT_EQ(call("set_page_notes", args(trip, {{"page", 1}, {"notes", "First"}})).text,
            "Updated the notes on page 1 of \"Trip\".");
  EXPECT_EQ(undoLabel(), "Edit description");
  EXPECT_EQ(call("set_page_notes", args(trip, {{"page", 2}, {"notes", " Day one "}})).text,
            "Updated the notes on page 2 of \"Trip\".");
  EXPECT_EQ(undoLabel(), "Edit page");
  // The notes are stored exactly as given, spaces included.
  EXPECT_EQ(notesOn(trip.id, 2), " Day one ");

  // The three edits of page 1 fall within 20 seconds, well inside five minutes, so one draft is
  // all they may leave behind.
  clock().advanceSeconds(10);
  ASSERT_FALSE(call("set_page_notes", args(trip, {{"page", 1}, {"notes", "Second"}})).isError);
  clock().advanceSeconds(10);
  // An empty string is accepted and clears the notes. Among the refusals below are an absent value
  // and a number.
  ASSERT_FALSE(call("set_page_notes", args(trip, {{"page", 1}, {"notes", ""}})).isError);
  EXPECT_EQ(notesOn(trip.id, 1), "");
  EXPECT_EQ(repository()->pages().versionsFor(trip.id, 1).value().size(), 1u);

  const std::vector<std::pair<Json, QString>> refusals = {
      {args(trip, {{"notes", "x"}}), "\"page\" is required and must be a whole number"},
      {args(trip, {{"page", 2}}), "\"notes\" is required and must be a non-empty string"},
      {args(trip, {{"page", 2}, {"notes", 5}}),
       "\"notes\" is required and must be a non-empty string"},
      {args(trip, {{"page", 3}, {"notes", "x"}}), "\"Trip\" only has 2 page(s)."},
      {args(trip, {{"page", 0}, {"notes", "x"}}), "\"Trip\" only has 2 page(s)."},
  };
  for (const auto& [given, sentence] : refusals)
    EXPECT_EQ(call("set_page_notes", given).text, sentence);
  EXPECT_EQ(notesOn(trip.id, 2), " Day one ");
}

TEST_F(ContentToolsTest, SectionsAreShownAndHiddenByAnyOfTheirElevenNames) {
  const TaskBlock trip = task("Trip");
  ASSERT_EQ(repository()->pages().addPage(trip.id).value(), 2);
  // The order matters, because the reply lists the sections in this order and one check below
  // picks a line by its index.
  const QStringList all = {"title",    "properties",  "description", "checklist",
                           "subtasks", "comments",    "canvas",      "board",
                           "voice",    "attachments", "utilities"};
  QStringList shown;
  for (const QString& name : all) shown << name + ": shown";
  EXPECT_EQ(call("get_page_sections", args(trip)).text, shown.join('\n'));

  // The reply uses the section's display name, so "description" is answered as "Notes".
  EXPECT_EQ(call("set_page_section_visibility",
                 args(trip, {{"page", 2}, {"section", "description"}, {"shown", false}}))
                .text,
            "Notes is now hidden on page 2 of \"Trip\".");
  EXPECT_EQ(undoLabel(), "Edit page");
  // The name is trimmed and the string "false" is read as false.
  EXPECT_EQ(
      call("set_page_section_visibility", args(trip, {{"section", " title "}, {"shown", "false"}}))
          .text,
      "Title is now hidden on page 1 of \"Trip\".");
  EXPECT_EQ(undoLabel(), "Page layout");
  EXPECT_EQ(
      call("set_page_section_visibility", args(trip, {{"section", "comments"}, {"shown", false}}))
          .text,
      "Comments is now hidden on page 1 of \"Trip\".");
  EXPECT_EQ(TaskBlockX::pageLayoutFor(reread(trip.id), 1).value().hidden,
            QList<PageSection>({PageSection::title, PageSection::comments}));
  EXPECT_EQ(call("get_page_sections", args(trip, {{"page", 2}})).text.split('\n')[2],
            "description: hidden");

  // The present state again: nothing written, no undo step, the same answer.
  const int steps = undo().undoCount();
  const TaskBlock before = reread(trip.id);
  EXPECT_EQ(
      call("set_page_section_visibility", args(trip, {{"section", "utilities"}, {"shown", true}}))
          .text,
      "Logged time is now shown on page 1 of \"Trip\".");
  EXPECT_EQ(
      call("set_page_section_visibility", args(trip, {{"section", "comments"}, {"shown", false}}))
          .text,
      "Comments is now hidden on page 1 of \"Trip\".");
  EXPECT_EQ(undo().undoCount(), steps);
  // The raw JSON is compared, so even a rewrite with the same meaning would show up.
  EXPECT_EQ(reread(trip.id).pageBlocksJson, before.pageBlocksJson);

  EXPECT_EQ(
      call("set_page_section_visibility", args(trip, {{"section", "comments"}, {"shown", true}}))
          .text,
      "Comments is now shown on page 1 of \"Trip\".");
  EXPECT_EQ(TaskBlockX::pageLayoutFor(reread(trip.id), 1).value().hidden,
            QList<PageSection>({PageSection::title}));

  // Names are matched exactly: "notes" is close to a display name and "Title" has the wrong case.
  // The number 1 does not stand for true. An unknown page is reported before an unknown section or
  // an absent "shown".
  const std::vector<std::pair<Json, QString>> refusals = {
      {args(trip, {{"section", "notes"}, {"shown", true}}),
       "\"section\" must be one of: properties, description, checklist, canvas, board, utilities"},
      {args(trip, {{"section", "Title"}, {"shown", true}}),
       "\"section\" must be one of: properties, description, checklist, canvas, board, utilities"},
      {args(trip, {{"section", "title"}}), "\"shown\" is required and must be true or false"},
      {args(trip, {{"section", "title"}, {"shown", 1}}), "\"shown\" must be true or false"},
      {args(trip, {{"page", 3}, {"section", "notes"}}), "\"Trip\" only has 2 page(s)."},
      {args(trip, {{"shown", true}}), "\"section\" is required and must be a non-empty string"},
  };
  for (const auto& [given, sentence] : refusals)
    EXPECT_EQ(call("set_page_section_visibility", given).text, sentence);
  EXPECT_EQ(call("get_page_sections", args(trip, {{"page", 3}})).text,
            "\"Trip\" only has 2 page(s).");
  // Of all the calls since steps was taken, just the one that showed the comments again changed
  // anything.
  EXPECT_EQ(undo().undoCount(), steps + 1);
}

TEST_F(ContentToolsTest, TheBoardLeavesExportsWithItsCropKept) {
  const TaskBlock trip = task("Trip");
  BoardLayout layout;
  // The crop and the artboard are there to be lost: a tool that wrote a fresh layout instead of
  // changing the stored one would drop them.
  layout.frame.crop = CropRect{10, 20, 300, 400};
  layout.artboards = {Artboard{.id = "p1", .position = {0, 0}}};
  ASSERT_TRUE(repository()->boards().setBoardLayout(trip.id, layout));

  EXPECT_EQ(call("set_board_export_visibility", args(trip, {{"included", false}})).text,
            "The board will be left out when \"Trip\" is exported.");
  EXPECT_EQ(undoLabel(), "Board pages");
  BoardLayout stored = BoardLayout::decode(reread(trip.id).boardFrameJson).value();
  // The argument and the stored flag are opposites: included false is kept as hidden true.
  EXPECT_TRUE(stored.frame.hidden);
  EXPECT_EQ(stored.frame.crop->toRectF(), layout.frame.crop->toRectF());
  EXPECT_EQ(stored.artboards.size(), 1);

  // Written even when nothing changes: the second call stamps the row anew.
  EXPECT_EQ(call("set_board_export_visibility", args(trip, {{"included", "true"}})).text,
            "The board will be included when \"Trip\" is exported.");
  const std::optional<QString> included = reread(trip.id).boardFrameJson;
  // Moves time on so that a fresh updatedAt can be told from the previous one.
  clock().advanceSeconds(60);
  const int steps = undo().undoCount();
  EXPECT_EQ(call("set_board_export_visibility", args(trip, {{"included", true}})).text,
            "The board will be included when \"Trip\" is exported.");
  EXPECT_EQ(reread(trip.id).updatedAt, clock().now());
  EXPECT_EQ(reread(trip.id).boardFrameJson, included);
  // Repeating the present state costs an undo step here, whereas set_page_section_visibility skips
  // the write.
  EXPECT_EQ(undo().undoCount(), steps + 1);
  stored = BoardLayout::decode(included).value();
  EXPECT_FALSE(stored.frame.hidden);
  EXPECT_EQ(stored.frame.crop->toRectF(), layout.frame.crop->toRectF());

  EXPECT_EQ(call("set_board_export_visibility", args(trip)).text,
            "\"included\" is required and must be true or false");
}

TEST_F(ContentToolsTest, ABoardLayoutThatCannotBeReadIsLeftAsItIs) {
  // Two ways to be unreadable: valid JSON with text where a number belongs, and text that is not
  // JSON at all.
  for (const QString& unreadable :
       {QStringLiteral(R"({"a":[{"id":"p1","x":"left","y":0}]})"), QStringLiteral("{broken")}) {
    TaskBlock trip = task("Trip");
    // Confirms the premise, since the rest proves nothing if the layout can be decoded.
    ASSERT_FALSE(BoardLayout::decode(unreadable)) << unreadable.toStdString();
    trip.boardFrameJson = unreadable;
    // Written straight to the database because setBoardLayout() takes a BoardLayout, which cannot
    // carry broken text.
    ASSERT_TRUE(db().upsertBlock(trip.toCompanion()));
    const TaskBlock before = reread(trip.id);
    const int steps = undo().undoCount();
    const Reply failed = call("set_board_export_visibility", args(trip, {{"included", false}}));
    EXPECT_TRUE(failed.internalError);
    EXPECT_EQ(failed.text, "Internal error: the board layout of this task cannot be read");
    // The whole row is compared, not just the layout, so a changed timestamp would count as a
    // write too.
    EXPECT_EQ(reread(trip.id), before);
    EXPECT_EQ(undo().undoCount(), steps);
  }
}

TEST_F(ContentToolsTest, DraftsAreListedNewestFirstAndRestoredAfterASnapshot) {
  // Set first because the expected lines below spell the time as 14:05.
  setUse12HourClock(false);
  clock().set(QDateTime(QDate(2025, 3, 5), QTime(14, 5)));
  const TaskBlock trip = task("Trip");
  EXPECT_EQ(call("get_content_versions", args(trip)).text,
            "No saved drafts for page 1 of \"Trip\".");
  // This tool does not check the page against the task: page 7 of a task with one page just has no
  // drafts.
  EXPECT_EQ(call("get_content_versions", args(trip, {{"page", 7}})).text,
            "No saved drafts for page 7 of \"Trip\".");
  // This is the largest signed 64-bit number, given as a string. It must come back with all its
  // digits and not be cut to a smaller type.
  EXPECT_EQ(call("get_content_versions", args(trip, {{"page", "9223372036854775807"}})).text,
            "No saved drafts for page 9223372036854775807 of \"Trip\".");

  // The two edits of March 5 happen at the same moment and share one draft. The edit on the next
  // day is more than five minutes later and gets its own, which makes two lines.
  ASSERT_FALSE(call("set_page_notes", args(trip, {{"page", 1}, {"notes", "Plan A"}})).isError);
  ASSERT_FALSE(call("set_page_notes", args(trip, {{"page", 1}, {"notes", "Plan B"}})).isError);
  clock().set(QDateTime(QDate(2025, 3, 6), QTime(9, 30)));
  ASSERT_FALSE(call("set_page_notes", args(trip, {{"page", 1}, {"notes", "Plan C"}})).isError);
  const QStringList lines = call("get_content_versions", args(trip)).text.split('\n');
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0], "Mar 6, 2025 09:30–09:30  [" + idIn(lines[0]) + "]");
  EXPECT_EQ(lines[1], "Mar 5, 2025 14:05–14:05  [" + idIn(lines[1]) + "]");

  // Five seconds is well inside the span that holds back a draft after an ordinary edit, so the
  // third draft found below must come from the restore itself.
  clock().advanceSeconds(5);
  EXPECT_EQ(
      call("restore_content_version", args(trip, {{"versionId", toUtf8(idIn(lines[1]))}})).text,
      "Restored the draft from Mar 5, 2025 onto page 1 of \"Trip\".");
  EXPECT_EQ(reread(trip.id).description, "Plan A");
  // What stood there is a draft too, however young the newest one was.
  const ContentVersions now = repository()->pages().versionsFor(trip.id, 1).value();
  ASSERT_EQ(now.size(), 3u);
  EXPECT_EQ(now.front().description, "Plan C");

  EXPECT_EQ(call("restore_content_version", args(trip, {{"versionId", "v9"}})).text,
            "No saved draft with id \"v9\" on page 1. Use get_content_versions to find one.");
  // The id is valid on page 1 but is looked up among the drafts of page 4. As with listing, a page
  // the task does not have is no error of its own.
  EXPECT_EQ(call("restore_content_version",
                 args(trip, {{"versionId", toUtf8(idIn(lines[1]))}, {"page", 4}}))
                .text,
            QStringLiteral("No saved draft with id \"%1\" on page 4. Use get_content_versions to "
                           "find one.")
                .arg(idIn(lines[1])));
  EXPECT_EQ(call("restore_content_version", args(trip)).text,
            "\"versionId\" is required and must be a non-empty string");
}

TEST_F(ContentToolsTest, LinksListLiveTasksOnceAndNeverTheTaskItself) {
  const QDateTime day(QDate(2025, 6, 12), QTime(9, 0));
  const TaskBlock hotel =
      repository()->tasks().createBlock(day, day.addSecs(3600), {.title = "Hotel"}).value();
  // A title of spaces alone is listed as "(untitled)" in the links below.
  const TaskBlock blank =
      repository()
          ->tasks()
          .createBlock(day.addDays(1), day.addDays(1).addSecs(60), {.title = "  "})
          .value();
  const TaskBlock gone = task("Gone");
  const TaskBlock trip = task("Trip");
  const TaskBlock later =
      repository()
          ->tasks()
          .createBlock(day.addDays(3), day.addDays(3).addSecs(60), {.title = "Later"})
          .value();
  EXPECT_EQ(call("get_outbound_links", args(trip)).text, "\"Trip\" links to nothing.");
  EXPECT_EQ(call("get_backlinks", args(hotel)).text, "Nothing links to \"Hotel\".");

  const auto link = [](const TaskBlock& to) { return "@[" + to.title + "](" + to.id + ")"; };
  // Hotel is mentioned twice here and once more on page 2, yet may be listed only once. The text
  // also links to the task itself and to one that is about to be deleted.
  ASSERT_TRUE(repository()->fields().setDescription(
      trip.id, link(gone) + " " + link(hotel) + " " + link(trip) + " " + link(hotel)));
  ASSERT_EQ(repository()->pages().addPage(trip.id).value(), 2);
  ASSERT_TRUE(
      repository()->pages().setPageDescription(trip.id, 2, link(hotel) + " then " + link(blank)));
  ASSERT_TRUE(repository()->fields().setDescription(later.id, "See " + link(hotel)));
  // Deleted after the links were written, so the description still names the task and it has to be
  // filtered out when the links are read.
  ASSERT_TRUE(repository()->trash().deleteBlock(gone.id));

  // The entries follow their first mention, with page 1 before page 2. The link from the task to
  // itself does appear in this direction.
  EXPECT_EQ(call("get_outbound_links", args(trip)).text,
            "Hotel  [" + hotel.id + "]\nTrip  [" + trip.id + "]\n(untitled)  [" + blank.id + "]");
  EXPECT_EQ(call("get_backlinks", args(hotel)).text,
            "Trip  [" + trip.id + "]\nLater  [" + later.id + "]");
  // Trip's own description links to Trip, but a task is not counted among its own backlinks.
  EXPECT_EQ(call("get_backlinks", args(trip)).text, "Nothing links to \"Trip\".");
  // A deleted task is answered like an id that never existed.
  EXPECT_EQ(call("get_backlinks", args(gone)).text,
            "No task with id \"" + gone.id + "\". Use list_tasks or search_tasks to find one.");
}

}  // namespace
}  // namespace nolvex
