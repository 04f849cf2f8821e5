#include <gtest/gtest.h>

#include <QLabel>

#include "core/cells/Container.h"
#include "models/task/HistoryEvent.h"
#include "state/palette/PaletteSearch.h"
#include "state/shell/SealedTasks.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "support/AppFixture.h"
#include "widgets/companion/MentionBarRow.h"
#include "widgets/companion/NixoMentionBar.h"

namespace nolvex {
namespace {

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
  NixoMentionBarTest() {
    container().overrideWith(
        paletteSearchProvider,
        PaletteSearch{[this](const QString& query, const QSet<QString>&,
                             PaletteSearch::TasksAnswer answer) {
                        asked.push_back(query);
                        pending.push_back(std::move(answer));
                      },
                      {}});
  }
  std::unique_ptr<NixoMentionBar> makeBar(const QString& editedId = QStringLiteral("me")) {
    return std::make_unique<NixoMentionBar>(
        container(), editedId,
        [this](const NixoMention& mention, const TaskBlock& task) {
          linked.emplace_back(mention, task);
        });
  }
  static NixoMention at(const QString& query) {
    return NixoMention{4, query, 4 + 2 + int(query.size())};
  }
  QStringList rowTitles(const NixoMentionBar& bar) {
    QStringList titles;
    for (MentionBarRow* row : bar.rows()) titles << row->text();
    return titles;
  }

  std::vector<QString> asked;
  std::vector<PaletteSearch::TasksAnswer> pending;
  std::vector<std::pair<NixoMention, TaskBlock>> linked;
};

TEST_F(NixoMentionBarTest, NoMentionDrawsNothingAndAnEmptyQueryShowsTheHint) {
  auto bar = makeBar();
  bar->setMention(std::nullopt);
  EXPECT_TRUE(bar->isHidden());
  bar->setMention(at(QString()));
  EXPECT_FALSE(bar->isHidden());
  EXPECT_TRUE(asked.empty());  // the empty query is the one searched last
  ASSERT_NE(bar->hint(), nullptr);
  EXPECT_EQ(bar->hint()->text(), QStringLiteral("Type to link a note or task  \u00B7  esc to close"));
  EXPECT_EQ(bar->createRow(), nullptr);
  bar->setMention(std::nullopt);
  EXPECT_TRUE(bar->isHidden());
}

TEST_F(NixoMentionBarTest, ListsAtMostSixTasksNeverTheEditedOne) {
  auto bar = makeBar();
  bar->setMention(at(QStringLiteral("plan")));
  ASSERT_EQ(asked, std::vector<QString>{QStringLiteral("plan")});
  TaskBlocks found{mentionTask("me", "Plan mine")};
  for (int i = 1; i <= 7; ++i) found.push_back(mentionTask(QString("t%1").arg(i), QString("Plan %1").arg(i)));
  found[2].title = QStringLiteral("   ");
  found[3].unscheduled = true;
  pending.back()(Result<TaskBlocks>::success(found));
  EXPECT_EQ(rowTitles(*bar),
            (QStringList{"Plan 1", "Untitled", "Plan 3", "Plan 4", "Plan 5", "Plan 6"}));
  EXPECT_TRUE(bar->rows()[2]->isNote());
  EXPECT_FALSE(bar->rows()[0]->isNote());
  ASSERT_NE(bar->createRow(), nullptr);
  EXPECT_EQ(bar->createRow()->text(), QStringLiteral("Create & link \"plan\""));

  bar->rows()[3]->click();
  ASSERT_EQ(linked.size(), 1u);
  EXPECT_EQ(linked[0].first, at(QStringLiteral("plan")));
  EXPECT_EQ(linked[0].second.id, QStringLiteral("t4"));
}

TEST_F(NixoMentionBarTest, ATitleEqualToTheQueryInAnotherCaseHidesTheCreateRow) {
  auto bar = makeBar();
  bar->setMention(at(QStringLiteral(" groceries ")));
  pending.back()(Result<TaskBlocks>::success({mentionTask("a", "Groceries ")}));
  EXPECT_EQ(bar->createRow(), nullptr);
  bar->setMention(at(QStringLiteral("grocer")));
  pending.back()(Result<TaskBlocks>::success({mentionTask("a", "Groceries")}));
  EXPECT_NE(bar->createRow(), nullptr);
}

TEST_F(NixoMentionBarTest, OnlyTheLatestSearchReplacesTheResults) {
  auto bar = makeBar();
  bar->setMention(at(QStringLiteral("p")));
  bar->setMention(at(QStringLiteral("pr")));
  ASSERT_EQ(pending.size(), 2u);
  pending[1](Result<TaskBlocks>::success({mentionTask("b", "Project")}));
  pending[0](Result<TaskBlocks>::success({mentionTask("a", "Paint")}));
  EXPECT_EQ(rowTitles(*bar), QStringList{"Project"});
  bar->setMention(at(QStringLiteral("pr")));  // the same query is not searched again
  EXPECT_EQ(pending.size(), 2u);
  // A failed search keeps what is shown.
  bar->setMention(at(QStringLiteral("pro")));
  pending.back()(Result<TaskBlocks>::failure(QStringLiteral("disk gone")));
  EXPECT_EQ(rowTitles(*bar), QStringList{"Project"});
}

TEST_F(NixoMentionBarTest, CreateAndLinkMakesANoteTitledByTheQuery) {
  auto bar = makeBar();
  bar->setMention(at(QStringLiteral("call Sam ")));
  pending.back()(Result<TaskBlocks>::success({}));
  ASSERT_NE(bar->createRow(), nullptr);
  EXPECT_EQ(bar->createRow()->text(), QStringLiteral("Create & link \"call Sam\""));
  bar->createRow()->click();
  ASSERT_EQ(linked.size(), 1u);
  EXPECT_EQ(linked[0].second.title, QStringLiteral("call Sam"));
  EXPECT_TRUE(linked[0].second.unscheduled);
  const auto stored = container().read(taskRepositoryProvider)->tasks().getBlock(linked[0].second.id);
  ASSERT_TRUE(stored.ok() && stored.value());
  EXPECT_TRUE(stored.value()->unscheduled);
  EXPECT_FALSE(bar->creating());
}

TEST_F(NixoMentionBarTest, SealedTasksStayOutUnlessOpenedThisRun) {
  auto sealed = [](TaskBlock task) {
    task.sealCodeHash = QStringLiteral("hash");
    task.state = QStringLiteral("completed");
    task.historyJson = encodeHistory(
        {HistoryEvent{testing::defaultTestNow().addDays(-1), HistoryEventType::completed, {}}});
    return task;
  };
  container().set(unsealedForSessionProvider, QSet<QString>{QStringLiteral("open")});
  auto bar = makeBar();
  bar->setMention(at(QStringLiteral("diary")));
  pending.back()(Result<TaskBlocks>::success({sealed(mentionTask("shut", "Diary 1")),
                                              sealed(mentionTask("open", "Diary 2")),
                                              mentionTask("plain", "Diary 3")}));
  EXPECT_EQ(rowTitles(*bar), (QStringList{"Diary 2", "Diary 3"}));
}

}  // namespace
}  // namespace nolvex
