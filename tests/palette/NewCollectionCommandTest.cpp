#include <gtest/gtest.h>

#include "PaletteFixture.h"
#include "models/collection/Collection.h"
#include "state/repository/TaskStore.h"
#include "state/repository/UndoManager.h"
#include "state/shell/Selection.h"
#include "widgets/palette/CommandPalette.h"
#include "widgets/palette/PaletteOpeners.h"
#include "widgets/palette/PendingAreaSheet.h"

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
  EXPECT_EQ(sheet<PendingAreaSheet>(), nullptr);
  const TaskBlocks all = repo().tasks().getAllBlocks().value();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].title, "");
  const auto settings = Collection::decode(all[0].collectionJson);
  ASSERT_TRUE(settings);
  EXPECT_TRUE(settings->fields.isEmpty());
  EXPECT_EQ(container().read(selectionProvider).state().ids(), QStringList{all[0].id});
}

}  // namespace
}  // namespace nolvex
