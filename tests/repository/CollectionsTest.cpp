/*
 * Checks how property kinds are inferred, how table rows are ordered, and how the page store
 * handles collections, parent links, subtasks and imports. The first two tests work on plain
 * values; the others use the fixture's repository and often read the row back from the database,
 * so the returned value and the stored one are both covered. Several store calls return two
 * layers: the outer one says whether the call worked, the inner one is empty when the request was
 * refused. That is why a refusal is tested with has_value on an outer result that succeeded.
 */
#include <gtest/gtest.h>

#include "RepositoryFixture.h"
#include "models/task/PropertySchema.h"
#include "models/task/TaskBlockX.h"
#include "models/task/TaskTableComparator.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/UndoManager.h"

namespace nolvex::testing {
namespace {

class Collections : public RepositoryFixture {};

TEST(PropertyKinds, InferredFromValues) {
  // Lists that fit two kinds show which one wins: 1 and 0 are numbers too, yet give checkbox. A
  // blank beside yes and no is ignored, but blanks alone give text. Three different words are
  // text, while one repeat among three makes a select. A single misfit, such as a scheme with no
  // host, turns the whole list into text.
  const std::vector<std::pair<QStringList, PropertyKind>> cases = {
      {{"Yes", "", "no"}, PropertyKind::checkbox},
      {{"1", "0"}, PropertyKind::checkbox},
      {{"1", "2.5"}, PropertyKind::number},
      {{"0x1F", "NaN", "-3e2"}, PropertyKind::number},
      {{"2024-05-01", "2024-06-01"}, PropertyKind::date},
      {{"a", "b", "a"}, PropertyKind::select},
      {{"a", "b", "c"}, PropertyKind::text},
      {{" ", ""}, PropertyKind::text},
      {{"https://example.org/x", "http://a.b"}, PropertyKind::url},
      {{"http://", "https://example.org"}, PropertyKind::text},
  };
  for (const auto& [values, kind] : cases) {
    EXPECT_EQ(inferPropertyKind(values), kind) << values.join('|').toStdString();
  }
  QStringList thirteen;
  // Each value goes in twice, so repetition alone would suggest a select as with a, b, a. Thirteen
  // different values are too many options, and the result falls back to text.
  for (int i = 0; i < 13; ++i) thirteen << QString::number(i) + "x" << QString::number(i) + "x";
  EXPECT_EQ(inferPropertyKind(thirteen), PropertyKind::text);
}

TEST(PropertySchemas, KindsOptionsAndGroupableNames) {
  // Status and status fold into one lower-case name. Kinds and options keep the order of first
  // appearance, so b precedes a, while the groupable names come back with done before status and
  // leave out the number column hours.
  const auto schema = PropertySchema::from({
      {{"Status", "b"}, {"done", "yes"}},
      {{"status", "a"}, {"done", "no"}},
      {{"status", "b"}, {"hours", "3"}},
  });
  ASSERT_EQ(schema.kinds.size(), 3u);
  EXPECT_EQ(schema.kinds[0].first, "status");
  EXPECT_EQ(schema.kindOf("STATUS"), PropertyKind::select);
  EXPECT_EQ(schema.optionsFor("status"), (QStringList{"b", "a"}));
  EXPECT_EQ(schema.kindOf("hours"), PropertyKind::number);
  EXPECT_EQ(schema.kindOf("unknown"), PropertyKind::text);
  EXPECT_EQ(schema.groupableNames(), (QStringList{"done", "status"}));
}

TEST_F(Collections, TableComparator) {
  TaskBlock a = task("default", at(9), at(10));
  TaskBlock b = task("default", at(11), at(12));
  TaskBlock c = task("default", at(13), at(14));
  a.dueAt = at(20);
  c.dueAt = at(18);
  // Only b has no due time, and it must come last in both directions. Descending order therefore
  // cannot be the ascending result with its sign turned round.
  for (bool ascending : {true, false}) {
    const auto compare = taskTableComparator("due", ascending);
    EXPECT_LT(compare(a, b), 0);
    EXPECT_GT(compare(b, c), 0);
  }
  // Between two rows that do have a due time the direction counts: 20:00 comes before 18:00 when
  // descending.
  EXPECT_LT(taskTableComparator("due", false)(a, c), 0);
  a.propertiesJson = R"([{"name":"hours","value":"3"}])";
  b.propertiesJson = R"([{"name":"hours","value":"12"}])";
  c.propertiesJson = R"([{"name":"hours","value":"x"}])";
  // Compared as numbers, 3 is below 12; as text, "12" would come first.
  EXPECT_LT(taskTableComparator("prop:hours", true)(a, b), 0);
  EXPECT_LT(taskTableComparator("prop:hours", false)(b, a), 0);
  EXPECT_LT(taskTableComparator("prop:hours", true)(b, c), 0);  // "12" < "x" as text
  a.state = "cancelled";
  b.state = "active";
  EXPECT_LT(taskTableComparator("state", true)(b, a), 0);
  EXPECT_LT(taskTableComparator("start", true)(a, b), 0);
}

TEST_F(Collections, FieldsAndComputedColumns) {
  auto made = repo().pages().createCollection("Books");
  ASSERT_TRUE(made);
  EXPECT_TRUE(made->unscheduled);
  EXPECT_EQ(undo().state().undoLabel, "Collection");
  const QString id = made->id;
  // The name is trimmed, its inner run of spaces becomes one and it is put in lower case, so the
  // second call below meets a field that already exists. That call succeeds but records no undo
  // step.
  ASSERT_TRUE(repo().pages().addField(id, " Pages  Read "));
  EXPECT_EQ(Collection::decode(stored(id).collectionJson)->fields, QStringList{"pages read"});
  const int steps = undo().undoCount();
  auto again = repo().pages().addField(id, "pages read");
  ASSERT_TRUE(again && again->has_value());
  EXPECT_EQ(undo().undoCount(), steps);

  // A formula that names a field the collection does not have is refused.
  EXPECT_FALSE(repo().pages().addComputedColumn(id, "bad", "unknown * 2")->has_value());
  // The brackets let a formula refer to a field whose name contains a space.
  for (int i = 0; i < 6; ++i) {
    auto added =
        repo().pages().addComputedColumn(id, QStringLiteral("c%1").arg(i), "[pages read] * 2");
    ASSERT_TRUE(added && added->has_value()) << i;
  }
  // This call reuses the name c0 with another formula. It is refused, and the stored count stays
  // at six, so nothing was added.
  EXPECT_FALSE(repo().pages().addComputedColumn(id, "c0", "[pages read] * 3")->has_value());
  EXPECT_EQ(Collection::decode(stored(id).collectionJson)->computed.size(), 6);
}

TEST_F(Collections, ParentLinksStayOneLevelDeep) {
  TaskBlock parent = task("default", at(9), at(10));
  // A title of spaces only cannot be quoted in the history, which is why the event below reads
  // "Filed under a task".
  parent.title = "  ";
  ASSERT_TRUE(db().upsertBlock(parent.toCompanion()));
  const TaskBlock child = task("default", at(11), at(12));
  const TaskBlock other = task("default", at(13), at(14));
  // A task cannot be its own parent.
  EXPECT_FALSE(repo().pages().setParent(parent.id, parent.id)->has_value());
  auto filed = repo().pages().setParent(child.id, parent.id);
  ASSERT_TRUE(filed && filed->has_value());
  EXPECT_EQ(undo().state().undoLabel, "Set parent");
  EXPECT_EQ(TaskBlockX::history(stored(child.id)).last().detail, "Filed under a task");
  EXPECT_FALSE(repo().pages().setParent(other.id, child.id)->has_value());   // parent has a parent
  EXPECT_FALSE(repo().pages().setParent(parent.id, other.id)->has_value());  // child has children
  // Removing the parent is an undo step but adds no history event, so the count taken here must
  // still hold afterwards.
  const auto events = TaskBlockX::history(stored(child.id)).size();
  ASSERT_TRUE(repo().pages().setParent(child.id, std::nullopt));
  EXPECT_EQ(undo().state().undoLabel, "Remove from parent");
  EXPECT_FALSE(stored(child.id).parentId);
  EXPECT_EQ(TaskBlockX::history(stored(child.id)).size(), events);
}

TEST_F(Collections, SubtasksFollowTheLastChild) {
  const TaskBlock parent = task("default", at(9), at(10));
  auto first = repo().pages().addSubtask(parent.id, "one");
  ASSERT_TRUE(first && first->has_value());
  EXPECT_EQ((*first)->parentId, parent.id);
  EXPECT_EQ(undo().state().undoLabel, "Set parent");
  auto second = repo().pages().addSubtask(parent.id, "two");
  ASSERT_TRUE(second && second->has_value());
  // The parent starts at 9:00, so the second subtask begins half an hour in, after the first one,
  // and also lasts 1800 seconds.
  EXPECT_EQ((*second)->start, at(9, 30));
  EXPECT_EQ((*second)->start.secsTo((*second)->end), 1800);
  EXPECT_EQ(repo().pages().subtasksOf(parent.id)->size(), 2u);
  // A subtask cannot have subtasks of its own, the same one-level rule that setParent keeps.
  EXPECT_FALSE(repo().pages().addSubtask((*first)->id, "deeper")->has_value());

  // The state is written straight to the database, so the progress of 1 out of 2 must come from
  // the stored children and not from a completion call.
  TaskBlock done = **first;
  done.state = "completed";
  ASSERT_TRUE(db().upsertBlock(done.toCompanion()));
  EXPECT_EQ(*repo().pages().subtaskProgress(parent.id), (PageStore::SubtaskProgress{1, 2}));
  // A task without children has no progress at all, which differs from 0 out of 0.
  EXPECT_FALSE(repo().pages().subtaskProgress(done.id)->has_value());
}

TEST_F(Collections, RootTaskProgressIsClamped) {
  TaskBlock part = task("default", at(9), at(10));
  EXPECT_EQ(*repo().pages().rootTaskProgress(part.id), 0);
  // The worked time is 90 minutes against a plan of 60, a ratio of 1.5 that is cut to 1.0.
  part.completedSegmentsJson =
      QStringLiteral(R"([{"start":"2025-06-10T09:00:00.000","end":"2025-06-10T10:30:00.000"}])");
  ASSERT_TRUE(db().upsertBlock(part.toCompanion()));
  EXPECT_GT(TaskBlockX::actualDuration(part).count(), 0);
  EXPECT_EQ(*repo().pages().rootTaskProgress(part.id), 1.0);
  // An unknown id gives 0.0, not a failure.
  EXPECT_EQ(*repo().pages().rootTaskProgress("nothing"), 0.0);
}

// An imported table row is written once, yet stored as adding the row and setting each other
// column as a field leave it.
TEST_F(Collections, AnImportedTableRowIsStoredAsAddingItAndSettingItsFieldsLeaveIt) {
  ImportedTable table;
  table.title = "Reading";
  // The blank column name and, in the second row, the blank author are there on purpose: both ways
  // of building the table must treat them alike.
  table.columns = {"Title", "Author", "Pages", " "};
  table.rows = {{{"Title", "Dune"}, {"Author", "F"}, {"Pages", "412"}, {" ", "x"}},
                {{"Title", "Blank"}, {"Author", "  "}},
                {{"Title", "Alone"}}};
  const QString imported = (*repo().pages().importTable(table))->id;
  const QString made = repo().pages().createCollection("Reading")->id;
  for (const auto& line : table.rows) {
    // The first cell of each line is the title and goes in with the row; the loop then starts at 1
    // and sets the other cells one at a time.
    const QString row = (*repo().pages().addRow(made, line.first().second))->id;
    for (qsizetype c = 1; c < line.size(); ++c) {
      ASSERT_TRUE(repo().fields().setProperty(row, line[c].first, line[c].second));
    }
  }
  // Hides the fixture's method of the same name within this test. Each row is flattened to one
  // string so that a mismatch prints in full. Row ids are left out because the two collections
  // hold separate rows.
  const auto stored = [&](const QString& collection) {
    QStringList rows;
    for (const TaskBlock& row : repo().pages().rowsOf(collection).value()) {
      rows << QStringList{row.title,
                          row.propertiesJson,
                          row.historyJson,
                          row.updatedAt.toString(Qt::ISODate),
                          row.start.toString(Qt::ISODate),
                          row.unscheduled ? "tray" : "timeline",
                          row.trackId}
                  .join(" | ");
    }
    return rows;
  };
  // Two empty lists would also be equal, so the size is checked first.
  ASSERT_EQ(stored(imported).size(), 3);
  EXPECT_EQ(stored(imported), stored(made));
}

TEST_F(Collections, RowsAndImports) {
  ImportedTable table;
  table.title = "Reading";
  table.columns = {"Title", "Author", "Pages"};
  // The second row has no title cell and must still be kept, with an empty title.
  table.rows = {{{"Title", "Dune"}, {"Author", "F"}, {"Pages", "412"}}, {{"Author", "Nobody"}}};
  auto imported = repo().pages().importTable(table);
  ASSERT_TRUE(imported && imported->has_value());
  const QString id = (*imported)->id;
  // Title becomes the row's own title, so only the other two columns turn into fields, in lower
  // case.
  EXPECT_EQ(Collection::decode((*imported)->collectionJson)->fields,
            (QStringList{"author", "pages"}));
  const auto rows = repo().pages().rowsOf(id).value();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].title, "Dune");
  EXPECT_EQ(TaskBlockX::property(rows[0], "pages")->value, "412");
  EXPECT_EQ(rows[1].title, "");

  // A collection with rows cannot be filed under a task; one without rows can, and then takes no
  // rows, leaving nothing behind.
  const TaskBlock holder = task("default", at(15), at(16));
  EXPECT_FALSE(repo().pages().setParent(id, holder.id)->has_value());
  const QString empty = repo().pages().createCollection("Empty")->id;
  ASSERT_TRUE(repo().pages().setParent(empty, holder.id)->has_value());
  // Live and deleted blocks are both checked after the refusal, so a row that was written and then
  // removed would still be noticed.
  const auto before = db().getAllBlocks()->size();
  EXPECT_FALSE(repo().pages().addRow(empty, "stray")->has_value());
  EXPECT_EQ(db().getAllBlocks()->size(), before);
  EXPECT_EQ(db().getDeletedBlocks()->size(), 0u);

  ImportedPage page;
  page.title = "Notes";
  PageBlock text;
  text.id = "i0";
  text.kind = PageBlockKind::text;
  text.body = "Hello";
  page.blocks = {text};
  page.tags = {"Zeta", "alpha"};
  auto note = repo().pages().importPage(page);
  ASSERT_TRUE(note);
  EXPECT_TRUE(note->unscheduled);
  // Tags keep their given order and capitals, unlike field names.
  EXPECT_EQ(note->tagsJson, R"(["Zeta","alpha"])");
  EXPECT_EQ(stored(note->id), *note);
  EXPECT_EQ(undo().state().undoLabel, "Create block");
  // The import is a single step: undo removes the whole row, and redo brings back one equal to the
  // returned note in every compared field.
  ASSERT_TRUE(undo().undo());
  EXPECT_FALSE(db().getBlock(note->id).value());
  ASSERT_TRUE(undo().redo());
  EXPECT_EQ(stored(note->id), *note);
}

}  // namespace
}  // namespace nolvex::testing
