/*
 * Exercises the inspector's list of links between tasks, in both directions, together with its
 * rows and the chip that opens the knowledge graph. Tasks are created in the fixture's repository,
 * and links are made by writing tokens into their descriptions. The widget picks up changes
 * through events, so each test drains the event queue between a change and the check that depends
 * on it.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <cmath>

#include "core/cells/Container.h"
#include "models/links/BlockLink.h"
#include "models/timeline/Instant.h"
#include "state/repository/TaskCells.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/TaskTrashStore.h"
#include "state/shell/Selection.h"
#include "state/timeline/TimelineViewportNotifier.h"
#include "support/AppFixture.h"
#include "widgets/inspector/LinksSection.h"
#include "widgets/palette/LinkGraphOverlay.h"
#include "widgets/palette/LinkGraphSheet.h"

namespace nolvex {
namespace {

class LinksSectionTest : public testing::AppFixture {
 protected:
  TaskRepository& repo() { return *container().read(taskRepositoryProvider); }
  // The span is 3601 seconds so that its middle falls on half a second, which the centring test
  // uses. Titles may be blank, and the start is always on the hour.
  TaskBlock task(const QString& title, int hour) {
    const QDateTime start(QDate(2025, 6, 10), QTime(hour, 0));
    return *repo().tasks().createBlock(start, start.addSecs(3601), {.title = title});
  }
  // ASSERT_TRUE needs a function that returns void, and a failure leaves only this helper, not the
  // test that called it.
  void describe(const TaskBlock& row, const QString& text) {
    ASSERT_TRUE(repo().fields().setDescription(row.id, text));
  }
  // The first lists arrive through the event queue, so without the drain a caller would see a
  // section that has no rows yet.
  std::unique_ptr<LinksSection> section(const TaskBlock& row) {
    auto made = std::make_unique<LinksSection>(container(), row.id);
    made->resize(320, 300);
    testing::drainEvents();
    return made;
  }
  // Keeps the rows of one direction in the order they are displayed.
  static QStringList shown(const LinksSection& links, bool incoming) {
    QStringList titles;
    for (const LinkRow* row : links.rows()) {
      if (row->isIncoming() == incoming) titles.append(row->titleText());
    }
    return titles;
  }
};

TEST_F(LinksSectionTest, NoLinksEitherWayShowsNothingNotEvenTheChip) {
  const TaskBlock alone = task("Alone", 11);
  const auto links = section(alone);
  EXPECT_TRUE(links->isHidden());
  EXPECT_EQ(links->graphChip(), nullptr);
  EXPECT_TRUE(links->rows().isEmpty());
}

// Six tokens give three outgoing rows: the repeated target is listed once, the deleted and the
// unknown task are skipped, and a link to the task itself stays. A row shows the linked task's own
// title, not the label in the token, so "x" appears as "Untitled block".
TEST_F(LinksSectionTest, BothGroupsListEachTaskOnceAndSkipTheDeletedAndUnknown) {
  const TaskBlock self = task("Self", 8);
  const TaskBlock target = task("Target", 9);
  const TaskBlock blank = task("   ", 10);
  const TaskBlock gone = task("Gone", 11);
  const TaskBlock citing = task("Citing", 12);
  describe(self, BlockLink::token(target.title, target.id) + " and " +
                     BlockLink::token(target.title, target.id) + " " +
                     BlockLink::token("x", blank.id) + " " + BlockLink::token("g", gone.id) + " " +
                     BlockLink::token("n", QStringLiteral("no-such-id")) + " " +
                     BlockLink::token("me", self.id));
  describe(citing, BlockLink::token("Self", self.id));
  // Deleted after the token was written, so the description still names a task that is now in the
  // trash.
  ASSERT_TRUE(repo().trash().deleteBlock(gone.id));
  const auto links = section(self);
  EXPECT_FALSE(links->isHidden());
  // One box, however many times the lists arrived.
  links->show();
  testing::drainEvents();
  int boxes = 0;
  for (QWidget* child : links->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    boxes += child->isVisible() ? 1 : 0;
  }
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(shown(*links, false), (QStringList{"Target", "Untitled block", "Self"}));
  // The self-link never shows as a reference.
  EXPECT_EQ(shown(*links, true), QStringList{"Citing"});
  ASSERT_NE(links->graphChip(), nullptr);
  EXPECT_EQ(qobject_cast<QAbstractButton*>(links->graphChip())->text(), "Open knowledge graph");
  for (const LinkRow* row : links->rows()) {
    EXPECT_EQ(row->arrowGlyph(), row->isIncoming() ? "south_west" : "north_east");
    EXPECT_EQ(row->dateText(), "Jun 10");
  }

  // Taking the links out empties the box as the tasks change.
  describe(self, QString());
  // Both descriptions have to be cleared, since the incoming link alone would keep the box on
  // screen.
  describe(citing, QString());
  testing::drainEvents();
  EXPECT_TRUE(links->isHidden());
}

TEST_F(LinksSectionTest, ARowSelectsItsTaskAloneAndCentresTheTimelineOnItsMiddle) {
  const TaskBlock from = task("From", 8);
  const TaskBlock to = task("To", 13);
  describe(from, BlockLink::token(to.title, to.id));
  // Starting with both tasks selected shows that the click replaces the selection instead of
  // adding to it.
  container().read(selectionProvider).selectMany({from.id, to.id});
  // The expected centre is half of this width, 500, so the width must be set before the click
  // moves the view.
  container().read(timelineViewportProvider).setViewportWidth(1000);
  const auto links = section(from);
  ASSERT_EQ(links->rows().size(), 1);
  QTest::mouseClick(links->rows().front(), Qt::LeftButton);
  testing::drainEvents();
  EXPECT_EQ(container().read(selectionProvider).state().ids(), QStringList{to.id});
  const TimelineViewport& view = container().read(timelineViewportProvider).state();
  // 13:00 plus half of 3601 seconds.
  const Instant middle = instantFromMicros(to.start.toMSecsSinceEpoch() * 1000 + 1800500000);
  EXPECT_NEAR(view.xFor(middle), view.viewportWidth / 2, 1.0);
}

TEST_F(LinksSectionTest, TheChipOpensTheKnowledgeGraphOverTheWindow) {
  const TaskBlock from = task("From", 8);
  const TaskBlock to = task("To", 13);
  describe(from, BlockLink::token(to.title, to.id));
  QWidget window;
  window.resize(1000, 700);
  auto links = section(from);
  // The overlay is looked up among the window's children, so the section has to live in that
  // window before its chip is clicked.
  links->setParent(&window);
  window.show();
  testing::drainEvents();
  ASSERT_NE(links->graphChip(), nullptr);
  qobject_cast<QAbstractButton*>(links->graphChip())->click();
  testing::drainEvents();
  auto* graph = window.findChild<LinkGraphOverlay*>();
  ASSERT_TRUE(graph);
  EXPECT_EQ(graph->sheet()->countLine(), "2 notes · 1 link");
  graph->dismiss();
  // The window is the section's parent and deletes it, so the smart pointer gives up its claim
  // here.
  links.release();
}

}  // namespace
}  // namespace nolvex
