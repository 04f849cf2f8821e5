/*
 * Exercises the toolbar control that leaves sections out of a task's page, from its label
 * functions to its popover. The fixture creates and selects one task; a test then puts the
 * inspector and the toolbar row into one window and opens the popover by clicking the row's
 * button. Clicks in the popover change the layout, and the effect is read back from the popover,
 * the button's tooltip, the undo manager and the layout provider. Events are drained after a
 * click, before its effect is read.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include "core/cells/Container.h"
#include "data/AppDatabase.h"
#include "data/DatabaseProvider.h"
#include "models/page/PageLayout.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/UndoManager.h"
#include "state/shell/Selection.h"
#include "state/toolbar/ToolbarHandleCells.h"
#include "support/AppFixture.h"
#include "widgets/common/toolbar/ToolIcon.h"
#include "widgets/inspector/InspectorPanel.h"
#include "widgets/toolbar/BlockActions.h"
#include "widgets/toolbar/PageLayoutPopover.h"
#include "widgets/toolbar/PopoverAction.h"
#include "widgets/toolbar/PopoverCheckRow.h"

namespace nolvex {
namespace {

using testing::drainEvents;

class PageLayoutPopoverTest : public testing::AppFixture {
 protected:
  // The block runs from one hour to two hours after the fixture clock's now. It is selected before
  // any widget exists, so the row and inspector are built with the selection in place.
  PageLayoutPopoverTest() {
    window_.resize(1400, 900);
    id_ = container()
              .read(taskRepositoryProvider)
              ->tasks()
              .createBlock(clock().now().addSecs(3600), clock().now().addSecs(7200),
                           {.title = QStringLiteral("Essay")})
              .value()
              .id;
    container().read(selectionProvider).selectOnly(id_);
  }

  std::optional<QString> undoLabel() {
    return container().read(undoManagerProvider).state().undoLabel;
  }
  // The count tells apart consecutive steps that carry the same label, which undoLabel() cannot.
  int undoDepth() { return container().read(undoManagerProvider).undoCount(); }
  // The inspector of the task beside the row, as on the home screen.
  void showInspectorAndRow() {
    // Both widgets are children of window_, which deletes them; the members only point at them.
    panel_ = new InspectorPanel(container(), id_, &window_);
    row_ = new BlockActions(container(), &window_);
    row_->move(0, 800);
    window_.show();
    drainEvents();
  }
  // Needs row_ to be set. The cast gives null when the control is missing or of another type, so
  // tests assert the result before using it.
  PageLayoutButton* button() {
    return qobject_cast<PageLayoutButton*>(row_->controlWidget(TaskAction::pageLayout));
  }
  // The popover is looked up among the window's descendants, so the result is null if the click
  // opened none.
  PageLayoutPopover* open() {
    button()->button()->click();
    drainEvents();
    return window_.findChild<PageLayoutPopover*>();
  }
  QStringList rowLabels(const PageLayoutPopover& popover) {
    QStringList labels;
    for (auto* row : popover.rows()) labels << row->text();
    return labels;
  }
  // A label that matches no row clicks nothing and reports nothing here; the mistake shows only in
  // the expectations that follow.
  void tapRow(PageLayoutPopover& popover, const QString& label) {
    for (auto* row : popover.rows()) {
      if (row->text() == label) row->click();
    }
    drainEvents();
  }

  QString id_;
  QWidget window_;
  InspectorPanel* panel_ = nullptr;
  BlockActions* row_ = nullptr;
};

TEST(PageLayoutLabelsTest, NameTheSectionsAndTheCountLeftOut) {
  EXPECT_EQ(offeredPageSections(true).size(), 11);
  EXPECT_EQ(offeredPageSections(false),
            QList<PageSection>({PageSection::title, PageSection::description,
                                PageSection::checklist, PageSection::canvas}));
  EXPECT_EQ(pageLayoutSectionLabel(PageSection::utilities), "Logged time");
  EXPECT_EQ(pageLayoutSectionLabel(PageSection::attachments), "Files");
  // Zero has a wording of its own, and one takes the singular.
  EXPECT_EQ(pageLayoutTooltip(0), "Page layout — leave sections out");
  EXPECT_EQ(pageLayoutTooltip(1), "1 section left out of this page");
  EXPECT_EQ(pageLayoutTooltip(2), "2 sections left out of this page");
}

TEST_F(PageLayoutPopoverTest, WithoutAPublishedLayoutTheButtonTakesNoRoom) {
  row_ = new BlockActions(container(), &window_);
  window_.show();
  drainEvents();
  // Asserted first so that a missing control is not mistaken for a hidden one.
  ASSERT_TRUE(button());
  EXPECT_FALSE(button()->isVisible());
}

TEST_F(PageLayoutPopoverTest, OnPageOneEachTapIsAStepAndThePopoverStaysOpen) {
  showInspectorAndRow();
  ASSERT_TRUE(button() && button()->isVisible());
  EXPECT_EQ(button()->button()->toolTip(), "Page layout — leave sections out");
  EXPECT_FALSE(button()->button()->options().active);
  PageLayoutPopover* popover = open();
  ASSERT_TRUE(popover);
  EXPECT_EQ(rowLabels(*popover),
            QStringList({"Title", "Properties", "Notes", "Checklist", "Sub-tasks", "Comments",
                         "Canvas", "Board", "Voice note", "Files", "Logged time"}));
  EXPECT_FALSE(popover->showAllAction()->isEnabled());
  EXPECT_TRUE(popover->onlyBlocksAction()->isEnabled());

  // Steps are counted from here, because creating the task in the fixture may already have left
  // some.
  const int before = undoDepth();
  tapRow(*popover, "Comments");
  EXPECT_EQ(undoLabel(), "Page layout");
  tapRow(*popover, "Files");
  EXPECT_EQ(undoDepth(), before + 2);
  // The same pointer shows that the popover was neither closed nor rebuilt by the two taps.
  EXPECT_EQ(window_.findChild<PageLayoutPopover*>(), popover);
  // Index 5 is "Comments" in the row order checked above, counting from 0.
  EXPECT_FALSE(popover->rows()[5]->isOn());
  EXPECT_EQ(button()->button()->toolTip(), "2 sections left out of this page");
  EXPECT_TRUE(button()->button()->options().active);

  popover->showAllAction()->click();
  drainEvents();
  EXPECT_EQ(button()->button()->toolTip(), "Page layout — leave sections out");
  // Bringing back both hidden sections is one step: two taps and this click make before + 3, not
  // before + 4.
  EXPECT_EQ(undoDepth(), before + 3);
  EXPECT_FALSE(popover->showAllAction()->isEnabled());

  popover->onlyBlocksAction()->click();
  drainEvents();
  EXPECT_TRUE(popover->layout().isFocused());
  EXPECT_FALSE(popover->onlyBlocksAction()->isEnabled());
  EXPECT_TRUE(popover->showAllAction()->isEnabled());
  EXPECT_EQ(button()->button()->toolTip(), "11 sections left out of this page");
}

TEST_F(PageLayoutPopoverTest, OnPageTwoOnlyBlocksHidesAllElevenAsEditPage) {
  // The second page has to exist before the inspector can be sent to it.
  ASSERT_TRUE(container().read(taskRepositoryProvider)->pages().addPage(id_));
  showInspectorAndRow();
  panel_->goToPage(2);
  drainEvents();
  ASSERT_EQ(panel_->shownPage(), 2);
  PageLayoutPopover* popover = open();
  ASSERT_TRUE(popover);
  EXPECT_EQ(rowLabels(*popover), QStringList({"Title", "Notes", "Checklist", "Canvas"}));
  // Only four rows are offered on this page, yet the action hides all eleven sections, including
  // the seven that have no row here.
  popover->onlyBlocksAction()->click();
  drainEvents();
  EXPECT_EQ(undoLabel(), "Edit page");
  EXPECT_EQ(popover->layout().hidden.size(), 11);
  // Read from the provider as well, so that the popover and the toolbar's state are known to
  // agree.
  EXPECT_EQ(container().read(pageLayoutToolbarProvider)->layout.hidden.size(), 11);
  popover->showAllAction()->click();
  drainEvents();
  EXPECT_TRUE(container().read(pageLayoutToolbarProvider)->layout.hidden.isEmpty());
}

}  // namespace
}  // namespace nolvex
