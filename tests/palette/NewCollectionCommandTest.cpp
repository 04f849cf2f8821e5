/*
 * Runs the palette's "New collection" command against a real repository and checks both what was
 * written and what ends up selected. The first test follows the normal path through to the
 * inspector, and the second closes the palette halfway through the write. Together they pin that
 * the collection is stored either way, but selected only if the palette is still there.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "PaletteFixture.h"
#include "core/cells/Container.h"
#include "models/collection/Collection.h"
#include "state/repository/TaskStore.h"
#include "state/repository/UndoManager.h"
#include "state/shell/Selection.h"
#include "widgets/inspector/CollectionSection.h"
#include "widgets/inspector/InspectorPanel.h"
#include "widgets/palette/CommandPalette.h"
#include "widgets/palette/PaletteOpeners.h"

namespace nolvex {
namespace {

class NewCollectionCommandTest : public testing::PaletteFixture {
 protected:
  CommandPalette* openPalette() {
    showCommandPalette(container(), &window());
    return sheet<CommandPalette>();
  }
};

TEST_F(NewCollectionCommandTest, CreatesOneUntitledCollectionAndSelectsItAlone) {
  openPalette()->queryChanged("New collection");
  sheet<CommandPalette>()->runHighlighted();
  testing::drainEvents();
  EXPECT_EQ(overlay(), nullptr);
  const TaskBlocks all = repo().tasks().getAllBlocks().value();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].title, "");
  const auto settings = Collection::decode(all[0].collectionJson);
  ASSERT_TRUE(settings);
  EXPECT_TRUE(settings->fields.isEmpty());
  EXPECT_EQ(container().read(selectionProvider).state().ids(), QStringList{all[0].id});

  // The inspector of the new selection shows the collection's empty table.
  InspectorPanel panel(container(), all[0].id, &window());
  // The panel lives on the stack although the window is its parent. It is destroyed when the test
  // body ends, before the window, and so is not deleted twice.
  panel.resize(700, 600);
  panel.show();
  testing::drainEvents();
  auto* section = panel.findChild<CollectionSection*>();
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(section->countText(), "0 rows");
  auto* empty = section->findChild<QLabel*>("collectionEmpty");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->text(), "Nothing in here yet.");
}

TEST_F(NewCollectionCommandTest, DismissingThePaletteDuringTheCreationLeavesItUnselected) {
  openPalette()->queryChanged("New collection");
  // The palette goes away while the collection is being written (the undo step is recorded
  // inside the write).
  bool dismissed = false;
  container().listen(undoManagerProvider, &window(), [this, &dismissed](const auto&) {
    // Only the first notification with an open overlay acts. The flag also proves afterwards that
    // the dismissal really happened, without which the test would describe an ordinary run.
    if (dismissed || !overlay()) return;
    dismissed = true;
    overlay()->dismiss();
  });
  sheet<CommandPalette>()->runHighlighted();
  testing::drainEvents();
  ASSERT_TRUE(dismissed);
  const TaskBlocks all = repo().tasks().getAllBlocks().value();
  ASSERT_EQ(all.size(), 1u);
  // The write completes even though the palette that started it is gone.
  EXPECT_TRUE(Collection::decode(all[0].collectionJson).has_value());
  EXPECT_TRUE(container().read(selectionProvider).state().ids().isEmpty());
}

}  // namespace
}  // namespace nolvex
