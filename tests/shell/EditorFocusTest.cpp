/*
 * Checks the cells that remember which editor last had focus, and the release calls that clear
 * them. A focus gain is written to the cell at once, while a release takes effect only once events
 * have run, and only if the released target still equals the one held. The tests therefore drain
 * events between a release and the check of its effect.
 */
#include <gtest/gtest.h>

#include "core/cells/Container.h"
#include "state/shell/EditorFocusCells.h"
#include "support/AppFixture.h"

namespace nolvex {
namespace {

class EditorFocusTest : public testing::AppFixture {};

TEST_F(EditorFocusTest, EveryGainOfFocusPublishesAndOnlyTheHolderClears) {
  auto& c = container();
  int published = 0;
  c.listen(lastWritingFocusProvider, &c, [&](const auto&) { ++published; });
  const WritingTarget description{"task", 1, std::nullopt};
  const WritingTarget block{"task", 1, QStringLiteral("b1")};
  c.set(lastWritingFocusProvider, std::optional<WritingFocus>(WritingFocus{description}));
  // The same value again must still notify, hence two publications for two equal writes.
  c.set(lastWritingFocusProvider, std::optional<WritingFocus>(WritingFocus{description}));
  EXPECT_EQ(published, 2);

  c.set(lastWritingFocusProvider, std::optional<WritingFocus>(WritingFocus{block}));
  releaseWritingFocus(c, description);  // not the holder: left alone
  // Without draining, the next check would pass even if the wrong release were about to clear the
  // cell.
  testing::drainEvents();
  ASSERT_TRUE(c.read(lastWritingFocusProvider));
  EXPECT_EQ(c.read(lastWritingFocusProvider)->target, block);

  // An equal target from another editor of the same block counts as the same one.
  releaseWritingFocus(c, WritingTarget{"task", 1, QStringLiteral("b1")});
  EXPECT_TRUE(c.read(lastWritingFocusProvider));  // only after the frame
  testing::drainEvents();
  EXPECT_FALSE(c.read(lastWritingFocusProvider));
}

TEST_F(EditorFocusTest, ChecklistReleaseAndPageWidths) {
  auto& c = container();
  c.set(lastChecklistFocusProvider, std::optional<ChecklistFocus>(ChecklistFocus{{"task", 2}}));
  releaseChecklistFocus(c, ChecklistTarget{"task", 2});
  testing::drainEvents();
  EXPECT_FALSE(c.read(lastChecklistFocusProvider));

  EXPECT_EQ(c.read(pageWidthProvider), PageWidth::Full);
  EXPECT_FALSE(maxPageColumnWidth(PageWidth::Full));
  EXPECT_EQ(maxPageColumnWidth(PageWidth::Reading), 768);
  EXPECT_EQ(maxPageColumnWidth(PageWidth::Narrow), 390);
}

// Uses its own container, which can be destroyed between the release and the drained events.
TEST(EditorFocusReleaseTest, AContainerGoneBeforeTheFrameIsIgnored) {
  auto container = std::make_unique<Container>();
  releaseWritingFocus(*container, WritingTarget{"task", 1, std::nullopt});
  container.reset();
  testing::drainEvents();
}

}  // namespace
}  // namespace nolvex
