/*
 * Exercises the shortcut sheet, the block kind picker and the block link picker over the test
 * window, along with the query that supplies link candidates. The pickers report through a
 * callback that receives the pick, or nothing when they are dismissed, so the tests collect those
 * answers and compare them. Searches for links go through a replaceable provider, which lets one
 * test hold the answers back and deliver them out of order.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

#include "PaletteFixture.h"
#include "data/DatabaseProvider.h"
#include "models/task/HistoryEvent.h"
#include "state/palette/LinkCandidates.h"
#include "state/palette/PaletteSearch.h"
#include "state/palette/ShortcutLines.h"
#include "state/shell/SealedTasks.h"
#include "widgets/palette/BlockKindPicker.h"
#include "widgets/palette/BlockLinkPicker.h"
#include "widgets/palette/PaletteField.h"
#include "widgets/palette/PaletteListBody.h"
#include "widgets/palette/PaletteOpeners.h"
#include "widgets/palette/ShortcutSheet.h"

namespace nolvex {
namespace {

using testing::defaultTestNow;

// The shortcut table as the home screen binds it: keys, description, group.
std::vector<ShortcutLine> shortcutTable() {
  // The groups first appear in this order, which is also the order of the sheet's headings. The
  // row for Ctrl+Shift+N sits among the "Getting around" rows but belongs to "Creating", so
  // grouping has to go by name and not by neighbouring rows.
  const QString c = "Creating", e = "Editing", m = "Moving", g = "Getting around";
  return {{"Ctrl+N", "New task, typed in plain language", c},
          {"Ctrl+F", "Start a focus session", c},
          {"Ctrl+P", "Plan today", c},
          {"Ctrl+D", "Duplicate the selected task", c},
          {"Ctrl+Z", "Undo", e},
          {"Ctrl+Shift+Z", "Redo", e},
          {"Ctrl+Y", "Redo (the other one)", e},
          {"Delete", "Delete what's selected", e},
          {"Backspace", "Delete what's selected", e},
          {"←", "Nudge one grid step earlier", m},
          {"→", "Nudge one grid step later", m},
          {"Shift+←", "Nudge five steps earlier", m},
          {"Shift+→", "Nudge five steps later", m},
          {"↑", "Nudge a card up (board)", m},
          {"↓", "Nudge a card down (board)", m},
          {"Shift+↑", "Nudge a card up five (board)", m},
          {"Shift+↓", "Nudge a card down five (board)", m},
          {"Ctrl+K", "Search and commands", g},
          {"Ctrl+G", "Knowledge graph", g},
          {"Ctrl+Shift+N", "New unscheduled note", c},
          {"T", "Back to today", g},
          {"Ctrl+=", "Zoom in", g},
          {"Ctrl+−", "Zoom out", g},
          {"Esc", "Deselect everything", g}};
}

using PickerTest = testing::PaletteFixture;

TEST_F(PickerTest, ShortcutSheetListsFourGroupsInTableOrder) {
  container().set(shortcutLinesProvider, shortcutTable());
  showShortcutSheet(container(), &window());
  ShortcutSheet* sheet = this->sheet<ShortcutSheet>();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->headings(), QStringList({"CREATING", "EDITING", "MOVING", "GETTING AROUND"}));
  EXPECT_EQ(sheet->rowCounts(), QList<int>({5, 5, 8, 6}));
}

TEST_F(PickerTest, EveryKeyCapFitsWithAGapBeforeItsDescription) {
  container().set(shortcutLinesProvider, shortcutTable());
  // The desktop preset, and a narrow window whose preset lifts small text.
  for (const int windowWidth : {1200, 600}) {
    SCOPED_TRACE(windowWidth);
    window().resize(windowWidth, 800);
    showShortcutSheet(container(), &window());
    // The layout must have run before widths and positions are read.
    testing::drainEvents();
    ShortcutSheet* sheet = this->sheet<ShortcutSheet>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_GE(sheet->keyColumnWidth(), 96);
    const QList<QLabel*> caps = sheet->findChildren<QLabel*>(QStringLiteral("ShortcutKey"));
    ASSERT_EQ(caps.size(), 24);
    for (QLabel* cap : caps) {
      SCOPED_TRACE(cap->text().toStdString());
      // The whole label shows inside its cap.
      EXPECT_GE(cap->width(), cap->sizeHint().width());
      QWidget* cell = cap->parentWidget();
      QWidget* list = cell->parentWidget();
      // A point just right of the key cell, level with its middle, where the description of the
      // same row is expected.
      const QPoint rowMiddle(cell->geometry().right() + 2, cell->geometry().center().y());
      auto* description = qobject_cast<QLabel*>(list->childAt(rowMiddle));
      ASSERT_NE(description, nullptr);
      EXPECT_NE(description, cap);
      // The cap's position is relative to its cell, so its right edge is mapped into the list
      // before the gap is measured.
      EXPECT_GE(description->x() - cap->mapTo(list, QPoint(cap->width(), 0)).x(), 12);
    }
    // Closed so that the next width is tested on a newly opened sheet.
    overlay()->dismiss();
    testing::drainEvents();
  }
}

TEST_F(PickerTest, KindPickerOffersLabelsThatContainTheQuery) {
  struct Case {
    const char* query;
    QStringList labels;
  };
  // Queries are trimmed and ignore case. The last one finds nothing although a row carries "SHOW"
  // as its trailing text, so only labels are searched. It has to stay last, because the checks
  // after the loop look at the empty list it leaves.
  const Case cases[] = {
      {"chart", {"Bar chart", "Line chart", "Pie chart"}},
      {" LINE ", {"Line chart", "Signature line"}},
      {"text", {"Title & text", "Text"}},
      {"show", {}},
  };
  showBlockKindPicker(container(), &window(), [](auto) {});
  BlockKindPicker* picker = sheet<BlockKindPicker>();
  ASSERT_EQ(picker->offered().size(), 33u);
  EXPECT_EQ(picker->body()->list()->rows()[0].label, "Title & text");
  EXPECT_EQ(picker->body()->list()->rows()[6].trailing, "SHOW");
  for (PageBlockKind kind : picker->offered()) {
    EXPECT_FALSE(PageBlockKindX::isPlacement(kind));
    EXPECT_NE(kind, PageBlockKind::table);
  }
  for (const Case& c : cases) {
    picker->search(c.query);
    QStringList labels;
    for (const PaletteRow& row : picker->body()->list()->rows()) labels.append(row.label);
    EXPECT_EQ(labels, c.labels) << c.query;
    EXPECT_EQ(picker->highlight(), 0);
  }
  EXPECT_TRUE(picker->body()->showsEmptyText());
  EXPECT_EQ(picker->body()->emptyText(), "Nothing matches that");
  // With no row to pick, the picker neither answers nor closes.
  picker->pickHighlighted();
  EXPECT_NE(overlay(), nullptr);
}

TEST_F(PickerTest, KindPickerAnswersThePickOrNothing) {
  std::vector<std::optional<PageBlockKind>> answers;
  auto record = [&answers](std::optional<PageBlockKind> kind) { answers.push_back(kind); };
  showBlockKindPicker(container(), &window(), record);
  sheet<BlockKindPicker>()->search("pie");
  // "pie" leaves "Pie chart" as the highlighted row, and submitting the field picks it.
  emit sheet<BlockKindPicker>()->field()->submitted();
  showBlockKindPicker(container(), &window(), record);
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(sheet<BlockKindPicker>()->field()->edit(), &escape);
  // Two pickers, two answers: each one reports exactly once, and Escape reports an empty optional.
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0], PageBlockKind::chartPie);
  EXPECT_EQ(answers[1], std::nullopt);
}

// Changes only the copy it was given; the caller has to write the result to the database for it to
// count.
TaskBlock sealed(TaskBlock task) {
  task.sealCodeHash = QStringLiteral("hash");
  task.state = QStringLiteral("completed");
  task.historyJson =
      encodeHistory({HistoryEvent{defaultTestNow().addDays(-1), HistoryEventType::completed, {}}});
  return task;
}

TEST_F(PickerTest, LinkCandidatesAreTheLatestFortyUnsealedLatestFirst) {
  QStringList ids;
  for (int i = 0; i < 45; ++i) {
    TaskBlock task = createTask(QString::number(i), defaultTestNow().addSecs(3600 * i));
    // The two latest tasks are sealed, straight through the database. Only number 43 is then
    // passed in the set given to the query, so 44 must be missing while 43 leads the list.
    if (i == 44 || i == 43) {
      ASSERT_TRUE(container().read(databaseProvider)->upsertBlock(sealed(task).toCompanion()));
    }
    ids << task.id;
  }
  const TaskBlocks latest =
      latestLinkCandidates(repo().pages(), defaultTestNow(), {ids[43]}).value();
  ASSERT_EQ(latest.size(), 40u);
  EXPECT_EQ(latest.front().id, ids[43]);
  // From 43 down to 4 is exactly forty tasks.
  EXPECT_EQ(latest.back().id, ids[4]);
  EXPECT_EQ(withoutTask(latest, ids[20]).size(), 39u);
  // Task 1 is too old to be among the forty, so leaving it out changes nothing, while leaving out
  // task 20 makes the list one shorter.
  EXPECT_EQ(withoutTask(latest, ids[1]).size(), 40u);
}

TEST_F(PickerTest, LinkPickerListsOtherTasksAndKeepsOnlyTheLatestSearch) {
  std::vector<std::pair<QString, PaletteSearch::TasksAnswer>> held;
  // Replaced before the picker opens. The first function stores each query with its callback
  // instead of answering, and the second never answers.
  container().overrideWith(
      paletteSearchProvider,
      PaletteSearch{[&held](const QString& q, const QSet<QString>&,
                            PaletteSearch::TasksAnswer answer) { held.emplace_back(q, answer); },
                    [](const QString&, const PaletteSearch::HitsAnswer&) {}});
  TaskBlocks made;
  for (int i = 0; i < 41; ++i) {
    made.push_back(createTask(i == 40 ? " " : QString("Task %1").arg(i),
                              defaultTestNow().addSecs(3600 * (i + 1))));
  }
  std::optional<TaskBlock> answer;
  showBlockLinkPicker(container(), &window(), made[40].id,
                      [&answer](std::optional<TaskBlock> task) { answer = task; });
  BlockLinkPicker* picker = sheet<BlockLinkPicker>();
  // The latest forty of the 41 tasks are numbers 40 down to 1, and dropping number 40, the task
  // being linked from, leaves 39.
  ASSERT_EQ(picker->results().size(), 39u);
  EXPECT_EQ(picker->results().front().id, made[39].id);
  // Task 39 starts forty hours after the test clock on June 10, which falls on June 12.
  EXPECT_EQ(picker->body()->list()->rows()[0].trailing, "Jun 12");

  // A blank query keeps the candidates and asks nothing of the search, so the held answers below
  // start with "ta".
  picker->search("  ");
  EXPECT_EQ(picker->results().size(), 39u);

  picker->search("ta");
  picker->search("task 3");
  // The newer search is answered first and the older one after it. The late answer must not
  // replace the results, and number 40 is dropped from the newer one because a task cannot link to
  // itself.
  held[1].second(Result<TaskBlocks>::success({made[3], made[40]}));
  held[0].second(Result<TaskBlocks>::success({made[1], made[2]}));
  ASSERT_EQ(picker->results().size(), 1u);
  EXPECT_EQ(picker->results()[0].id, made[3].id);
  emit picker->field()->submitted();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->id, made[3].id);
}

TEST_F(PickerTest, LinkPickerWithNothingToLinkShowsSoAndEnterDoesNothing) {
  // The only task is the one being linked from, so no candidate is left.
  const TaskBlock only = createTask(" ", defaultTestNow());
  showBlockLinkPicker(container(), &window(), only.id, [](auto) {});
  BlockLinkPicker* picker = sheet<BlockLinkPicker>();
  EXPECT_TRUE(picker->body()->showsEmptyText());
  EXPECT_EQ(picker->body()->emptyText(), "No other tasks to link to");
  emit picker->field()->submitted();
  EXPECT_NE(overlay(), nullptr);
}

}  // namespace
}  // namespace nolvex
