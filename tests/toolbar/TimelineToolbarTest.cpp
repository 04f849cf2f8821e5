/*
 * Runs the real timeline toolbar inside a shown window and checks which row it displays for a
 * given application state. Tests change state by writing container cells, moving the selection,
 * publishing a text field's format handle or clicking buttons, then usually call drainEvents so
 * the toolbar can catch up before it is read. The checks cover the chosen row and its widget, the
 * trailing cluster, the undo labels, the sheets opened by the buttons, and the strip's height and
 * scrolling. Several tests keep a pointer to the row widget, because whether it is rebuilt or kept
 * is part of what they verify.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QVBoxLayout>
#include <QWidget>

#include "PointerInput.h"
#include "core/cells/Container.h"
#include "state/dashboard/HeroCells.h"
#include "state/repository/MarkerStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/UndoManager.h"
#include "state/shell/HomeSurfaceCells.h"
#include "state/shell/Selection.h"
#include "state/timeline/TimelineModeCells.h"
#include "state/toolbar/ToolbarHandleCells.h"
#include "support/AppFixture.h"
#include "widgets/common/TooltipFilter.h"
#include "widgets/common/toolbar/ScrollableToolbarRow.h"
#include "widgets/common/toolbar/ToolIcon.h"
#include "widgets/hero/QuotesDialog.h"
#include "widgets/palette/CommandPalette.h"
#include "widgets/palette/DayPlanSheet.h"
#include "widgets/palette/FilesSheet.h"
#include "widgets/palette/FocusTemplatePicker.h"
#include "widgets/palette/LinkGraphOverlay.h"
#include "widgets/palette/PaletteOverlay.h"
#include "widgets/palette/VoiceCapture.h"
#include "widgets/toolbar/BlockActions.h"
#include "widgets/toolbar/CreateAndFocusButton.h"
#include "widgets/toolbar/RecipesPopover.h"
#include "widgets/toolbar/TimelineToolbar.h"
#include "widgets/toolbar/TimelineTools.h"
#include "widgets/toolbar/ToolbarRowSlot.h"
#include "widgets/toolbar/TypingTools.h"

namespace nolvex {
namespace {

using testing::drainEvents;
using testing::hover;
using testing::waitUntil;

// Each test gets a fresh window and toolbar. The window is a member of this class, so it and the
// toolbar inside it are destroyed before the AppFixture base.
class TimelineToolbarTest : public testing::AppFixture {
 protected:
  TimelineToolbarTest() {
    // 1360 pixels is wide enough for the whole strip to fit. With the layout's margins at zero the
    // toolbar gets that full width, which the size tests depend on.
    window_.resize(1360, 60);
    auto* layout = new QVBoxLayout(&window_);
    layout->setContentsMargins(0, 0, 0, 0);
    toolbar_ = new TimelineToolbar(container());
    layout->addWidget(toolbar_);
    window_.show();
    drainEvents();
  }

  TaskRepository& repo() { return *container().read(taskRepositoryProvider); }

  // Visibility is asked relative to the toolbar, so a button inside a hidden cluster is left out
  // even if it was not hidden itself. The order is that of the child tree which findChildren
  // walks, not of positions on screen.
  QStringList buttonTooltips() const {
    QStringList tips;
    for (ToolIcon* icon : toolbar_->findChildren<ToolIcon*>()) {
      if (icon->isVisibleTo(toolbar_)) tips << icon->options().tooltip;
    }
    return tips;
  }

  // The owner token is what tells one publisher from another. The callback does nothing, since
  // these tests look only at which row appears and not at edited text.
  DescriptionFormatController formatHandle(const OwnerToken& owner) {
    DescriptionFormatController handle;
    handle.owner = owner;
    handle.wrapSelection = [](const QString&) {};
    return handle;
  }

  QWidget window_;
  // Owned by window_, which became its parent when the layout took it in, so it is not deleted
  // here.
  TimelineToolbar* toolbar_;
};

TEST_F(TimelineToolbarTest, UndoFollowsTheStackWithItsLabels) {
  // The same two buttons are kept for the whole test. Their tooltips and enabled state must follow
  // the undo stack in place, and they are read without draining events in between.
  ToolIcon* undo = toolbar_->undoButton();
  ToolIcon* redo = toolbar_->redoButton();
  EXPECT_EQ(undo->options().tooltip, "Undo");
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_EQ(redo->options().tooltip, "Redo");
  EXPECT_FALSE(redo->isEnabled());

  const QDateTime start = clock().now();
  ASSERT_TRUE(repo().tasks().createBlock(start, start.addSecs(1800)));
  EXPECT_EQ(undo->options().tooltip, "Undo Create block");
  EXPECT_TRUE(undo->isEnabled());

  // Undoing moves the label across: "Create block" leaves the undo button, which goes back to its
  // bare name, and appears on redo.
  undo->click();
  EXPECT_EQ(undo->options().tooltip, "Undo");
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_EQ(redo->options().tooltip, "Redo Create block");
  EXPECT_TRUE(redo->isEnabled());

  redo->click();
  EXPECT_EQ(undo->options().tooltip, "Undo Create block");
  EXPECT_FALSE(redo->isEnabled());
}

TEST_F(TimelineToolbarTest, DisabledUndoStillShowsItsTooltipOnHover) {
  ToolIcon* undo = toolbar_->undoButton();
  ASSERT_FALSE(undo->isEnabled());
  // Clears a tooltip that may still be up, so the text found below comes from this hover.
  tooltips().hideText();
  hover(undo, QPoint(5, 5));
  // Waits for both conditions because the tooltip need not be up as soon as the pointer arrives.
  ASSERT_TRUE(
      waitUntil([&] { return tooltips().isShowing() && tooltips().shownText() == "Undo"; }));
}

TEST_F(TimelineToolbarTest, TrailingClusterHasItsTooltipsInOrder) {
  const QStringList tips = buttonTooltips();
  const QStringList expected = {"Today",
                                "Files",
                                QString::fromUtf8("Knowledge graph  \u00B7  Ctrl+G"),
                                QString::fromUtf8("Search  \u00B7  Ctrl+K"),
                                "Undo",
                                "Redo"};
  // Searches for each tip after the one before it, so other buttons may stand in between but the
  // order must hold. A tip found at 3 moves the search on to 4. A missing tip gives -1, which is
  // less than the starting point and fails the check.
  int from = 0;
  for (const QString& tip : expected) {
    const int at = tips.indexOf(tip, from);
    EXPECT_GE(at, from) << tip.toStdString();
    from = at + 1;
  }
}

TEST_F(TimelineToolbarTest, SheetButtonsOpenTheirSheets) {
  // Matches the whole tooltip, including the shortcut and the double spaces around the dot, and
  // gives null when no button has it.
  const auto button = [this](const QString& tooltip) -> QAbstractButton* {
    for (ToolIcon* icon : toolbar_->findChildren<ToolIcon*>()) {
      if (icon->options().tooltip == tooltip) return icon;
    }
    return nullptr;
  };
  // The focus half is reached through its split button and not looked up by tooltip like the
  // others.
  auto* flame = toolbar_->findChild<CreateAndFocusButton*>()->focusHalf();
  ASSERT_TRUE(button("Quotes"));
  button("Quotes")->click();
  drainEvents();
  auto* quotes = window_.findChild<_QuotesDialog*>();
  ASSERT_TRUE(quotes);
  quotes->doneButton()->click();
  // Closing a sheet only schedules its deletion, and draining events is not sure to carry that
  // out. Sending the deferred deletes here removes the dialog at once, so later lookups in the
  // window cannot find it again.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_FALSE(window_.findChild<_QuotesDialog*>());
  button("Files")->click();
  drainEvents();
  EXPECT_TRUE(window_.findChild<FilesSheet*>());
  // findChild returns the first overlay it meets, so each sheet has to be gone before the next one
  // opens, or this could dismiss the old one.
  window_.findChild<PaletteOverlay*>()->dismiss();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  button(QString::fromUtf8("Knowledge graph  \u00B7  Ctrl+G"))->click();
  drainEvents();
  auto* graph = window_.findChild<LinkGraphOverlay*>();
  ASSERT_TRUE(graph);
  EXPECT_TRUE(graph->sheet());
  graph->dismiss();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  button(QString::fromUtf8("Day Plan  \u00B7  Ctrl+P"))->click();
  drainEvents();
  EXPECT_TRUE(window_.findChild<DayPlanSheet*>());
  window_.findChild<PaletteOverlay*>()->dismiss();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  flame->click();
  drainEvents();
  EXPECT_TRUE(window_.findChild<FocusTemplatePicker*>());
  window_.findChild<PaletteOverlay*>()->dismiss();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  button(QString::fromUtf8("Search  \u00B7  Ctrl+K"))->click();
  drainEvents();
  EXPECT_TRUE(window_.findChild<CommandPalette*>());
  window_.findChild<PaletteOverlay*>()->dismiss();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // Voice opens the capture sheet; with no microphone here it says so.
  button("Voice")->click();
  drainEvents();
  auto* capture = window_.findChild<VoiceCapture*>();
  ASSERT_TRUE(capture);
  EXPECT_EQ(capture->statusText(), "Could not start recording — no microphone found");
}

TEST_F(TimelineToolbarTest, GameOnScreenHidesTheClusterButKeepsUndoAndRedo) {
  container().set(gameHubOpenProvider, true);
  drainEvents();
  // The row choice holds both the row and whether the trailing cluster shows. An open game turns
  // both off.
  EXPECT_EQ(toolbar_->choice(), (ToolbarRowChoice{ToolbarRow::none, false}));
  EXPECT_FALSE(toolbar_->trailingCluster()->isVisibleTo(toolbar_));
  // An exact match: undo and redo are the only visible tool icons left, so they must live outside
  // the cluster and the row.
  EXPECT_EQ(buttonTooltips(), (QStringList{"Undo", "Redo"}));
  EXPECT_FALSE(toolbar_->flexSlot()->isVisibleTo(toolbar_));
  EXPECT_EQ(toolbar_->rowWidget()->objectName(), ToolbarRowSlot::kEmptyRow);
  // The empty row asks for no space of its own.
  EXPECT_EQ(toolbar_->rowWidget()->sizeHint(), QSize(0, 0));
  container().set(gameHubOpenProvider, false);
  drainEvents();
  EXPECT_TRUE(toolbar_->trailingCluster()->isVisibleTo(toolbar_));
  EXPECT_TRUE(toolbar_->flexSlot()->isVisibleTo(toolbar_));
}

TEST_F(TimelineToolbarTest, SelectedTileTakesTheTileSlotAndKeepsTheCluster) {
  // A tile claims only the row. The second part of the choice stays true, so the cluster remains,
  // unlike with the game.
  container().set(heroSelectedTileProvider, std::optional<HeroTile>(HeroTile::timer));
  drainEvents();
  EXPECT_EQ(toolbar_->choice(), (ToolbarRowChoice{ToolbarRow::tile, true}));
  EXPECT_EQ(toolbar_->rowWidget()->objectName(), QStringLiteral("WidgetTools"));
  EXPECT_TRUE(toolbar_->trailingCluster()->isVisibleTo(toolbar_));

  // A selected ping outranks the tile; a selected task outranks both.
  auto ping = repo().markers().addMarker(clock().now(), QStringLiteral("Call"), false);
  ASSERT_TRUE(ping);
  container().set(selectedPingIdProvider, std::optional<QString>(ping->id));
  drainEvents();
  EXPECT_EQ(toolbar_->choice().row, ToolbarRow::ping);
  // This test creates no block with this id. The selected id alone is enough to bring up the task
  // row.
  container().read(selectionProvider).selectOnly(QStringLiteral("t1"));
  drainEvents();
  EXPECT_EQ(toolbar_->choice().row, ToolbarRow::task);

  // With the task, the ping and the tile all cleared, the strip falls back to the timeline row.
  container().read(selectionProvider).clear();
  container().set(selectedPingIdProvider, std::optional<QString>());
  container().set(heroSelectedTileProvider, std::optional<HeroTile>());
  drainEvents();
  EXPECT_EQ(toolbar_->choice().row, ToolbarRow::timeline);
}

TEST_F(TimelineToolbarTest, TaskRowHoldsTheActionsThenTheRecipesAndStaysAcrossSelections) {
  container().read(selectionProvider).selectOnly(QStringLiteral("t1"));
  drainEvents();
  // Kept to compare by address later: the same pointer means the row was updated and not rebuilt.
  // It also keeps the actions pointer below usable through the later selections.
  QWidget* row = toolbar_->rowWidget();
  BlockActions* actions = row->findChild<BlockActions*>();
  ASSERT_TRUE(actions);
  ASSERT_TRUE(row->findChild<RecipesButton*>());
  EXPECT_TRUE(toolbar_->trailingCluster()->isVisibleTo(toolbar_));
  EXPECT_TRUE(toolbar_->flexSlot()->isVisibleTo(toolbar_));

  // Another task, or several, keep the same row: the task actions follow the selection.
  container().read(selectionProvider).selectOnly(QStringLiteral("t2"));
  drainEvents();
  EXPECT_EQ(toolbar_->rowWidget(), row);
  EXPECT_EQ(actions->model().taskId, QStringLiteral("t2"));
  // Several ids change the kind of the model inside the actions widget, while the toolbar's choice
  // remains the task row.
  container().read(selectionProvider).selectMany({QStringLiteral("t1"), QStringLiteral("t2")});
  drainEvents();
  EXPECT_EQ(toolbar_->rowWidget(), row);
  EXPECT_EQ(actions->model().kind, TaskActionRowKind::multi);
}

TEST_F(TimelineToolbarTest, RowIsReplacedOnlyWhenItsChoiceOrInputsChange) {
  EXPECT_TRUE(qobject_cast<TimelineTools*>(toolbar_->rowWidget()));
  // Stands for the text field that publishes the handle. The field and the owner token together
  // are reused below to publish as the same source again.
  QWidget field;
  const OwnerToken owner = OwnerToken::make();
  publishHandle(container(), descriptionFormatControllerProvider, &field, formatHandle(owner));
  drainEvents();
  EXPECT_EQ(toolbar_->choice().row, ToolbarRow::typing);
  QWidget* typing = toolbar_->rowWidget();
  EXPECT_TRUE(qobject_cast<TypingTools*>(typing));

  // Selecting a task does not claim the strip from the typing row: the row stays as it was.
  container().read(selectionProvider).selectOnly(QStringLiteral("t1"));
  drainEvents();
  EXPECT_EQ(toolbar_->rowWidget(), typing);

  // The same field publishing again keeps the row; another field's handle builds a new one.
  publishHandle(container(), descriptionFormatControllerProvider, &field, formatHandle(owner));
  drainEvents();
  EXPECT_EQ(toolbar_->rowWidget(), typing);
  QWidget other;
  publishHandle(container(), descriptionFormatControllerProvider, &other,
                formatHandle(OwnerToken::make()));
  drainEvents();
  EXPECT_NE(toolbar_->rowWidget(), typing);

  // Releasing takes the owner of the handle now in the cell. The second token was made inline, so
  // it is read back from there.
  releaseHandle(container(), descriptionFormatControllerProvider,
                container().read(descriptionFormatControllerProvider)->owner);
  drainEvents();
  // The task selected while typing had the strip was not forgotten: its row appears as soon as the
  // handle is gone.
  EXPECT_EQ(toolbar_->choice().row, ToolbarRow::task);
}

TEST_F(TimelineToolbarTest, StripTakesTheToolbarHeightAndFitsAtFullWidth) {
  // At 1360 pixels the strip takes its desktop height, and since everything fits there is nothing
  // to scroll to on either side.
  EXPECT_EQ(toolbar_->height(), 36);
  EXPECT_FALSE(toolbar_->scroller()->canScrollLeft());
  EXPECT_FALSE(toolbar_->scroller()->canScrollRight());
}

TEST_F(TimelineToolbarTest, NarrowStripFadesTowardsWhatLiesBeyond) {
  // 400 pixels is too narrow for the strip, so it overflows to the right while the offset is still
  // at its start.
  window_.resize(400, 60);
  drainEvents();
  // A narrow window takes the touch sizes.
  EXPECT_EQ(toolbar_->height(), 46);
  ScrollableToolbarRow* row = toolbar_->scroller();
  EXPECT_TRUE(row->canScrollRight());
  EXPECT_FALSE(row->canScrollLeft());
  // At the largest offset the two sides swap: nothing lies further right, and the start is now out
  // of view on the left.
  row->setOffset(row->maxOffset());
  drainEvents();
  EXPECT_FALSE(row->canScrollRight());
  EXPECT_TRUE(row->canScrollLeft());
}

}  // namespace
}  // namespace nolvex
