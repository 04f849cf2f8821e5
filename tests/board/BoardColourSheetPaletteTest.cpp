#include <gtest/gtest.h>

#include "support/AppFixture.h"
#include "theme/BuiltInThemePacks.h"
#include "theme/ThemeCells.h"
#include "widgets/board/BoardColourSheet.h"

namespace nolvex {
namespace {

// A theme whose first task colour is also the first studio tone.
class BoardColourSheetPaletteTest : public testing::AppFixture {
 protected:
  BoardColourSheetPaletteTest() {
    ThemePack pack = defaultThemePack();
    TarpinColors colors = pack.colorsOrDefault();
    colors.taskColors[0] = kStudioTones[0];
    pack.colors = colors;
    container().overrideWith(activeThemePackProvider, pack);
  }
};

TEST_F(BoardColourSheetPaletteTest, AColourOnBothPalettesMarksBothSwatches) {
  BoardColourSheet sheet(container(), kStudioTones[0], QStringLiteral("Card colour"));
  const auto& swatches = sheet.swatches();
  const std::size_t themeCount = TarpinColors().taskColors.size();
  std::vector<std::size_t> marked;
  for (std::size_t i = 0; i < swatches.size(); ++i) {
    if (swatches[i]->isSelected()) marked.push_back(i);
  }
  EXPECT_EQ(marked, (std::vector<std::size_t>{0, themeCount}));
}

}  // namespace
}  // namespace nolvex
