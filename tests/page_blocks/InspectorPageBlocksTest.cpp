/*
 * Runs the page blocks inside a real inspector panel over a real task repository, so edits go the
 * whole way to the store and back. Each test stores a task with blocks on page 1, opens a panel on
 * it, drains pending events and rebuilds, then edits through the section or its cards. The results
 * are read from the repository or from the widgets after another drain and rebuild.
 */
#include <gtest/gtest.h>

#include <QLineEdit>

#include "models/inspector/InspectorPageContent.h"
#include "models/task/TaskBlockX.h"
#include "page_blocks/BlockTreeFixture.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "support/AppFixture.h"
#include "widgets/inspector/ChecklistEditor.h"
#include "widgets/inspector/InspectorPanel.h"
#include "widgets/inspector/pageblocks/BlockCard.h"
#include "widgets/inspector/pageblocks/FrameChild.h"
#include "widgets/inspector/pageblocks/FrameEditor.h"
#include "widgets/inspector/pageblocks/PageBlocksSection.h"

namespace nolvex {
namespace {

using testing::blockOf;
using testing::frameOf;
using testing::outline;

class InspectorPageBlocksTest : public testing::AppFixture {
 protected:
  TaskRepository& repo() { return *container().read(taskRepositoryProvider); }
  // Reads the task afresh and returns a copy, so a value taken before an edit does not follow it.
  // The id must belong to a stored task.
  TaskBlock stored(const QString& id) { return *repo().tasks().getBlock(id).value(); }
  // Creates a one-hour task and puts the blocks on its page 1, the page the other helpers look at.
  QString taskWith(const QList<PageBlock>& blocks) {
    const QDateTime start(QDate(2025, 6, 10), QTime(11, 0));
    const QString id = repo().tasks().createBlock(start, start.addSecs(3600), {}).value().id;
    EXPECT_TRUE(repo().pages().setPageBlocks(id, 1, blocks));
    return id;
  }
  // The panel keys the section by task id and page. What it hands back may be the section or a
  // widget around it, and findChild searches only descendants, so the widget itself is tried
  // first. Null means the panel shows no such section.
  PageBlocksSection* sectionOf(InspectorPanel& panel, const QString& id) {
    QWidget* shown = panel.sectionWidget(QStringLiteral("page-blocks-%1-1").arg(id));
    if (!shown) return nullptr;
    if (auto* section = qobject_cast<PageBlocksSection*>(shown)) return section;
    return shown->findChild<PageBlocksSection*>();
  }
};

TEST_F(InspectorPageBlocksTest, ThePanelHostsTheSectionAndItsEditsAreStored) {
  const QString id = taskWith({blockOf("a"), blockOf("b"), blockOf("c")});
  InspectorPanel panel(container(), id);
  panel.resize(420, 800);
  testing::drainEvents();
  panel.rebuild();
  PageBlocksSection* section = sectionOf(panel, id);
  ASSERT_TRUE(section);
  ASSERT_EQ(section->cards().size(), 3);
  BlockCard* kept = section->card("a");
  // No target group and after "c" means the top level, so "b" moves from the middle to the end.
  section->tree().reparent("b", std::nullopt, QString("c"));
  // Read before any events are drained, so the move must already be stored when reparent returns.
  EXPECT_EQ(outline(TaskBlockX::pageBlocksFor(stored(id), 1).value()), "a c b");
  // The store coming back through the panel keeps the section and its cards.
  testing::drainEvents();
  panel.rebuild();
  // Same pointers after the rebuild: the panel updates the section in place. Recreating it would
  // discard the cards and whatever was being edited in them.
  EXPECT_EQ(sectionOf(panel, id), section);
  EXPECT_EQ(section->card("a"), kept);
}

TEST_F(InspectorPageBlocksTest, RemovingAPlacedPartHidesItsSection) {
  const QString id =
      taskWith({blockOf("t"), frameOf("f", {blockOf("n", PageBlockKind::pageNotes)})});
  InspectorPanel panel(container(), id);
  testing::drainEvents();
  panel.rebuild();
  PageBlocksSection* section = sectionOf(panel, id);
  ASSERT_TRUE(section);
  // A plain text block stands for no section of the page, so removing it must leave the hidden
  // list alone.
  section->tree().remove("t");
  EXPECT_FALSE(
      inspectorPageContent(stored(id), 1).layout.hidden.contains(PageSection::description));
  // The notes block places the page's description, even from inside a group. Removing it empties
  // "f" but keeps it, and also hides the description, which would otherwise still count as shown.
  section->tree().remove("n");
  const TaskBlock row = stored(id);
  EXPECT_EQ(outline(TaskBlockX::pageBlocksFor(row, 1).value()), "f[]");
  EXPECT_TRUE(inspectorPageContent(row, 1).layout.hidden.contains(PageSection::description));
}

TEST_F(InspectorPageBlocksTest, AGroupShowsThePlacedChecklistAndItsNewSteps) {
  const QString id = taskWith({frameOf("f", {blockOf("n", PageBlockKind::pageNotes),
                                             blockOf("c", PageBlockKind::pageChecklist)})});
  InspectorPanel panel(container(), id);
  panel.resize(420, 800);
  testing::drainEvents();
  panel.rebuild();
  PageBlocksSection* section = sectionOf(panel, id);
  ASSERT_TRUE(section);
  auto* group = qobject_cast<FrameEditor*>(section->card("f")->editor());
  ASSERT_TRUE(group);
  // Here the panel supplies the parts, so the notes and checklist children hold real editors.
  ASSERT_TRUE(group->child("n") && group->child("n")->editor());
  ASSERT_TRUE(group->child("c"));
  auto* steps = group->child("c")->findChild<ChecklistEditor*>();
  ASSERT_TRUE(steps);
  steps->addField()->setText("step one");
  // setText does not raise returnPressed, so the signal is emitted by hand to commit the step as
  // Enter would.
  emit steps->addField()->returnPressed();
  testing::drainEvents();
  panel.rebuild();
  // `steps` was found before the rebuild and is still used after it, so the placed checklist must
  // survive the store's update and show the new step.
  ASSERT_EQ(steps->steps().size(), 1);
  EXPECT_EQ(steps->steps().first().text, "step one");
}

}  // namespace
}  // namespace nolvex
