/*
 * Drives the mention bar through its whole path: a mention is set, a search runs once the event
 * loop turns, the answer fills the rows, and a click or key links a task through the callback. The
 * first fixture swaps the palette search for one that stores each query and its answer callback,
 * so a test decides when, in what order and with what result a search ends. The second fixture
 * leaves the real search in place and fills the task store instead. Tests must drain events after
 * setting a mention, or no search has been asked for yet.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "core/cells/Container.h"
#include "models/task/HistoryEvent.h"
#include "state/palette/PaletteSearch.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/shell/SealedTasks.h"
#include "support/AppFixture.h"
#include "widgets/companion/MentionBarRow.h"
#include "widgets/companion/NixoMentionBar.h"

namespace nolvex {
namespace {

// The unscheduled flag is what makes a row count as a note in the bar.
TaskBlock mentionTask(const QString& id, const QString& title, bool unscheduled = false) {
  TaskBlock task;
  task.id = id;
  task.title = title;
  task.unscheduled = unscheduled;
  task.colorValue = 0xFF3987E5;
  return task;
}

// The searches answer only when the test says so, as a slow search would.
class NixoMentionBarTest : public testing::AppFixture {
 protected:
  // The override is made in the constructor so that it stands before a test body creates its bar.
  NixoMentionBarTest() {
    container().overrideWith(paletteSearchProvider,
                             PaletteSearch{[this](const QString& query, const QSet<QString>&,
                                                  PaletteSearch::TasksAnswer answer) {
                                             asked.push_back(query);
                                             pending.push_back(std::move(answer));
                                           },
                                           {}});
  }
  std::unique_ptr<NixoMentionBar> makeBar(const QString& editedId = QStringLiteral("me")) {
    // The callback stores copies of the mention and task, so they can be checked after the click
    // that caused them.
    return std::make_unique<NixoMentionBar>(
        container(), editedId, [this](const NixoMention& mention, const TaskBlock& task) {
          linked.emplace_back(mention, task);
        });
  }
  // Types the mention and lets the event loop turn, as the field's next keystroke would.
  static void type(NixoMentionBar& bar, const std::optional<NixoMention>& mention) {
    bar.setMention(mention);
    testing::drainEvents();
  }
  // Builds a mention like an open "[[" link at position 4: two characters for the brackets, then
  // the query. For "plan" the end is 4 + 2 + 4 = 10.
  static NixoMention at(const QString& query) {
    return NixoMention{4, query, 4 + 2 + int(query.size())};
  }
  // Holds the found tasks only; the create row is reached separately through createRow().
  QStringList rowTitles(const NixoMentionBar& bar) {
    QStringList titles;
    for (MentionBarRow* row : bar.rows()) titles << row->text();
    return titles;
  }

  // Filled together with pending, so asked[i] is the query whose answer callback is pending[i].
  std::vector<QString> asked;
  std::vector<PaletteSearch::TasksAnswer> pending;
  std::vector<std::pair<NixoMention, TaskBlock>> linked;
};

TEST_F(NixoMentionBarTest, NoMentionDrawsNothingAndAnEmptyQueryShowsTheHint) {
  auto bar = makeBar();
  type(*bar, std::nullopt);
  EXPECT_TRUE(bar->isHidden());
  type(*bar, at(QString()));
  EXPECT_FALSE(bar->isHidden());
  EXPECT_TRUE(asked.empty());  // the empty query is the one searched last
  ASSERT_NE(bar->hint(), nullptr);
  EXPECT_EQ(bar->hint()->text(),
            QStringLiteral("Type to link a note or task  \u00B7  esc to close"));
  // An empty query offers no title for a new task, so there is no create row beside the hint.
  EXPECT_EQ(bar->createRow(), nullptr);
  type(*bar, std::nullopt);
  EXPECT_TRUE(bar->isHidden());
}

TEST_F(NixoMentionBarTest, ListsAtMostSixTasksNeverTheEditedOne) {
  auto bar = makeBar();
  type(*bar, at(QStringLiteral("plan")));
  ASSERT_EQ(asked, std::vector<QString>{QStringLiteral("plan")});
  // Eight tasks are answered: the edited one, then t1 to t7. Dropping "me" before cutting to six
  // leaves t1 to t6; cutting first would leave only five rows.
  TaskBlocks found{mentionTask("me", "Plan mine")};
  for (int i = 1; i <= 7; ++i)
    found.push_back(mentionTask(QString("t%1").arg(i), QString("Plan %1").arg(i)));
  // Index 0 is the edited task, so found[2] is t2, whose blank title shows as "Untitled", and
  // found[3] is t3, which lands in row 2 as the note.
  found[2].title = QStringLiteral("   ");
  found[3].unscheduled = true;
  pending.back()(Result<TaskBlocks>::success(found));
  EXPECT_EQ(rowTitles(*bar),
            (QStringList{"Plan 1", "Untitled", "Plan 3", "Plan 4", "Plan 5", "Plan 6"}));
  EXPECT_TRUE(bar->rows()[2]->isNote());
  EXPECT_FALSE(bar->rows()[0]->isNote());
  ASSERT_NE(bar->createRow(), nullptr);
  EXPECT_EQ(bar->createRow()->text(), QStringLiteral("Create & link \"plan\""));

  // Row 3 is t4, because the edited task takes up no row.
  bar->rows()[3]->click();
  ASSERT_EQ(linked.size(), 1u);
  EXPECT_EQ(linked[0].first, at(QStringLiteral("plan")));
  EXPECT_EQ(linked[0].second.id, QStringLiteral("t4"));
}

TEST_F(NixoMentionBarTest, ATitleEqualToTheQueryInAnotherCaseHidesTheCreateRow) {
  auto bar = makeBar();
  type(*bar, at(QStringLiteral(" groceries ")));
  // Spaces around the query and around the title are ignored as well as case, so " groceries "
  // equals "Groceries " and creating a second one is not offered.
  pending.back()(Result<TaskBlocks>::success({mentionTask("a", "Groceries ")}));
  EXPECT_EQ(bar->createRow(), nullptr);
  type(*bar, at(QStringLiteral("grocer")));
  pending.back()(Result<TaskBlocks>::success({mentionTask("a", "Groceries")}));
  // A title that merely contains the query is no match: "grocer" may still become a task of its
  // own.
  EXPECT_NE(bar->createRow(), nullptr);
}

TEST_F(NixoMentionBarTest, OnlyTheLatestSearchReplacesTheResults) {
  auto bar = makeBar();
  type(*bar, at(QStringLiteral("p")));
  type(*bar, at(QStringLiteral("pr")));
  ASSERT_EQ(pending.size(), 2u);
  // The answers come in reverse order. "pr" is the current query, so its result is shown, and the
  // late answer for "p" must not overwrite it.
  pending[1](Result<TaskBlocks>::success({mentionTask("b", "Project")}));
  pending[0](Result<TaskBlocks>::success({mentionTask("a", "Paint")}));
  EXPECT_EQ(rowTitles(*bar), QStringList{"Project"});
  type(*bar, at(QStringLiteral("pr")));  // the same query is not searched again
  EXPECT_EQ(pending.size(), 2u);
  // A failed search keeps what is shown.
  type(*bar, at(QStringLiteral("pro")));
  pending.back()(Result<TaskBlocks>::failure(QStringLiteral("disk gone")));
  EXPECT_EQ(rowTitles(*bar), QStringList{"Project"});
}

TEST_F(NixoMentionBarTest, CreateAndLinkMakesANoteTitledByTheQuery) {
  auto bar = makeBar();
  type(*bar, at(QStringLiteral("call Sam ")));
  pending.back()(Result<TaskBlocks>::success({}));
  ASSERT_NE(bar->createRow(), nullptr);
  // The trailing space typed in the query is trimmed in the label, and below in the title of the
  // created task.
  EXPECT_EQ(bar->createRow()->text(), QStringLiteral("Create & link \"call Sam\""));
  bar->createRow()->click();
  ASSERT_EQ(linked.size(), 1u);
  EXPECT_EQ(linked[0].second.title, QStringLiteral("call Sam"));
  EXPECT_TRUE(linked[0].second.unscheduled);
  // Reads the task back by the id given to the callback, which shows that the link points to a
  // stored task and not just to an object in memory.
  const auto stored =
      container().read(taskRepositoryProvider)->tasks().getBlock(linked[0].second.id);
  ASSERT_TRUE(stored.ok() && stored.value());
  EXPECT_TRUE(stored.value()->unscheduled);
  EXPECT_FALSE(bar->creating());
}

TEST_F(NixoMentionBarTest, ACreateAskedForDuringACreationMakesNothingMore) {
  // The callback needs the bar but is itself an argument of the bar's constructor, so it goes
  // through a pointer that is set once the bar exists.
  NixoMentionBar* barSeen = nullptr;
  int links = 0;
  NixoMentionBar bar(container(), QStringLiteral("me"), [&](const NixoMention&, const TaskBlock&) {
    ++links;
    // The link callback runs while the creation is still under way. Both further requests, the
    // direct call and the click, must do nothing here, or the callback would be entered again.
    EXPECT_TRUE(barSeen->creating());
    EXPECT_FALSE(barSeen->createRow()->isEnabled());
    barSeen->createAndLink();
    barSeen->createRow()->click();
  });
  barSeen = &bar;
  type(bar, at(QStringLiteral("once")));
  pending.back()(Result<TaskBlocks>::success({}));
  bar.createRow()->click();
  // Checked without draining events: the click creates the task and calls back before it returns.
  EXPECT_EQ(links, 1);
  const auto all = container().read(taskRepositoryProvider)->tasks().getAllBlocks();
  ASSERT_TRUE(all.ok());
  EXPECT_EQ(std::count_if(all->cbegin(), all->cend(),
                          [](const TaskBlock& task) { return task.title == "once"; }),
            1);
}

TEST_F(NixoMentionBarTest, SealedTasksStayOutUnlessOpenedThisRun) {
  // Takes the task by value and returns the changed copy: it carries a seal hash, the completed
  // state and a completion event dated one day before the test's now.
  auto sealed = [](TaskBlock task) {
    task.sealCodeHash = QStringLiteral("hash");
    task.state = QStringLiteral("completed");
    task.historyJson = encodeHistory(
        {HistoryEvent{testing::defaultTestNow().addDays(-1), HistoryEventType::completed, {}}});
    return task;
  };
  // Only the id "open" is listed as unsealed for this session. Both sealed tasks match the search,
  // yet "shut" is left out; "plain" has no seal and needs no entry.
  container().set(unsealedForSessionProvider, QSet<QString>{QStringLiteral("open")});
  auto bar = makeBar();
  type(*bar, at(QStringLiteral("diary")));
  pending.back()(Result<TaskBlocks>::success({sealed(mentionTask("shut", "Diary 1")),
                                              sealed(mentionTask("open", "Diary 2")),
                                              mentionTask("plain", "Diary 3")}));
  EXPECT_EQ(rowTitles(*bar), (QStringList{"Diary 2", "Diary 3"}));
}

TEST_F(NixoMentionBarTest, QueriesTypedWithinOneTurnRunOneSearchForTheLast) {
  auto bar = makeBar();
  bar->setMention(at(QStringLiteral("b")));
  bar->setMention(at(QStringLiteral("bu")));
  bar->setMention(at(QStringLiteral("bud")));
  // Setting a mention only schedules the search. When the loop turns, the one query left is the
  // last, so "b" and "bu" are not searched.
  EXPECT_TRUE(asked.empty());
  testing::drainEvents();
  EXPECT_EQ(asked, std::vector<QString>{QStringLiteral("bud")});
  // A mention gone before the loop turns searches nothing.
  bar->setMention(at(QStringLiteral("budg")));
  bar->setMention(std::nullopt);
  testing::drainEvents();
  // The count stays at the one search for "bud", since clearing the mention cancels the scheduled
  // one.
  EXPECT_EQ(asked.size(), 1u);
}

TEST_F(NixoMentionBarTest, ArrowsMoveTheHighlightAndEnterPicks) {
  auto bar = makeBar();
  // handleKey returns true when the bar used the key; false leaves it to the text field.
  EXPECT_FALSE(bar->handleKey(Qt::Key_Down));  // no mention: the field keeps its keys
  type(*bar, at(QString()));
  EXPECT_FALSE(bar->handleKey(Qt::Key_Return));  // only the hint shows
  type(*bar, at(QStringLiteral("plan")));
  pending.back()(
      Result<TaskBlocks>::success({mentionTask("a", "Plan A"), mentionTask("b", "Plan B")}));
  // New results start with the first row highlighted. The entries are row 0, row 1 and then the
  // create row as number 2.
  EXPECT_EQ(bar->highlighted(), 0);
  EXPECT_TRUE(bar->rows()[0]->isHighlighted());
  EXPECT_TRUE(bar->handleKey(Qt::Key_Down));
  EXPECT_TRUE(bar->handleKey(Qt::Key_Down));
  EXPECT_TRUE(bar->handleKey(Qt::Key_Down));  // stays on the create row, the last entry
  EXPECT_EQ(bar->highlighted(), 2);
  EXPECT_TRUE(bar->createRow()->isHighlighted());
  EXPECT_FALSE(bar->rows()[1]->isHighlighted());
  // Moves from the create row back to row 1, which is why Enter links "b".
  EXPECT_TRUE(bar->handleKey(Qt::Key_Up));
  EXPECT_FALSE(bar->handleKey(Qt::Key_Left));
  EXPECT_TRUE(bar->handleKey(Qt::Key_Enter));
  ASSERT_EQ(linked.size(), 1u);
  EXPECT_EQ(linked[0].second.id, QStringLiteral("b"));
  // Picking did not clear the mention, since this callback only records it. Down therefore goes
  // from row 1 to the create row, and Return makes a task named "plan".
  bar->handleKey(Qt::Key_Down);
  EXPECT_TRUE(bar->handleKey(Qt::Key_Return));
  ASSERT_EQ(linked.size(), 2u);
  EXPECT_EQ(linked[1].second.title, QStringLiteral("plan"));
}

// The bar over the planner's own search on a real database.
class NixoMentionBarSearchTest : public testing::AppFixture {};

TEST_F(NixoMentionBarSearchTest, ListsTheNewestSixMatchesWithNotesAndNeverTheEditedTask) {
  TaskStore& tasks = container().read(taskRepositoryProvider)->tasks();
  const QDateTime now = testing::defaultTestNow();
  QStringList ids;
  for (int i = 0; i < 7; ++i) {
    NewBlockOptions options;
    options.title = QStringLiteral("Budget %1").arg(i);
    // The starts run from three days before now for "Budget 0" to three days after it for "Budget
    // 6".
    const QDateTime start = now.addDays(i - 3);
    ids << tasks.createBlock(start, start.addSecs(1800), options).value().id;
  }
  ASSERT_TRUE(tasks.createUnscheduled(QStringLiteral("bud ideas")).ok());
  NewBlockOptions other;
  other.title = QStringLiteral("Groceries");
  tasks.createBlock(now, now.addSecs(600), other).value();
  testing::drainEvents();

  std::vector<TaskBlock> picked;
  // The edited task is the one with the latest start, so it would head the list if it were not
  // excluded. That leaves six budgets and one note for six rows.
  NixoMentionBar bar(container(), ids[6],
                     [&](const NixoMention&, const TaskBlock& task) { picked.push_back(task); });
  bar.setMention(NixoMention{4, QStringLiteral("bud"), 9});
  testing::drainEvents();
  QStringList titles;
  for (MentionBarRow* row : bar.rows()) titles << row->text();
  ASSERT_EQ(titles.size(), kMentionBarMaxRows);
  EXPECT_FALSE(titles.contains(QStringLiteral("Budget 6")));
  EXPECT_FALSE(titles.contains(QStringLiteral("Groceries")));
  // Kept in a local list so that both iterators below come from the same container and stay valid.
  const QList<MentionBarRow*> rows = bar.rows();
  const auto noteRow =
      std::find_if(rows.cbegin(), rows.cend(), [](MentionBarRow* row) { return row->isNote(); });
  ASSERT_NE(noteRow, rows.cend());
  EXPECT_EQ((*noteRow)->text(), QStringLiteral("bud ideas"));
  // The filter keeps the row order, so its first entry shows how the scheduled tasks are sorted,
  // wherever the note stands.
  const QStringList budgets = titles.filter(QStringLiteral("Budget"));
  EXPECT_EQ(budgets.first(), QStringLiteral("Budget 5"));  // latest start first
  ASSERT_NE(bar.createRow(), nullptr);
  EXPECT_EQ(bar.createRow()->text(), QStringLiteral("Create & link \"bud\""));
  bar.rows()[0]->click();
  ASSERT_EQ(picked.size(), 1u);
  EXPECT_EQ(picked[0].title, bar.rows()[0]->text());
}

}  // namespace
}  // namespace nolvex
