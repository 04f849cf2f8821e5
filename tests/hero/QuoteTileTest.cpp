/*
 * Checks the quote tile at two levels. QuoteTileLayout::forSize is tested as a plain function of
 * width, height and an author flag, with values on both sides of each threshold. The widget is
 * then tested bare and inside a HeroGlass, where resizing the glass has to reach the tile's layout
 * and a newly stored quote has to reach its text.
 */
#include <gtest/gtest.h>

#include <QScrollArea>

#include "core/cells/Container.h"
#include "models/shell/QuoteRotation.h"
#include "state/dashboard/QuoteCells.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "support/AppFixture.h"
#include "widgets/common/TooltipFilter.h"
#include "widgets/hero/HeroGlass.h"
#include "widgets/hero/QuoteTile.h"

namespace nolvex {
namespace {

TEST(QuoteTileLayout, ShowsEachPartFromItsWidthOrHeight) {
  struct Case {
    double width;
    std::optional<double> height;
    bool mark;
    bool captions;
    bool author;
  };
  // The pairs sit one unit apart around each limit: the mark appears at width 165, the captions at
  // 230 and the author at height 120. A missing height counts as unlimited, so the author shows
  // and the text does not scroll.
  const Case cases[] = {
      {164, 300, false, false, true}, {165, 300, true, false, true},
      {229, 300, true, false, true},  {230, 300, true, true, true},
      {300, 119, true, true, false},  {300, 120, true, true, true},
      {300, std::nullopt, true, true, true},
  };
  for (const Case& c : cases) {
    const QuoteTileLayout layout = QuoteTileLayout::forSize(c.width, c.height);
    EXPECT_EQ(layout.showsMark, c.mark) << c.width;
    EXPECT_EQ(layout.showsCaptions, c.captions) << c.width;
    EXPECT_EQ(layout.showsAuthor, c.author) << c.width << ' ' << c.height.value_or(-1);
    EXPECT_EQ(layout.scrolls, c.height.has_value());
  }
  // The size alone would allow an author here, so the third argument is what hides it.
  EXPECT_FALSE(QuoteTileLayout::forSize(300, 300, false).showsAuthor);
}

TEST(QuoteTileLayout, TextSizesFollowTheWidthWithinTheirBounds) {
  struct Case {
    double width;
    double text;
    double author;
  };
  // Text is width / 18 held within 11 to 26, and the author is 0.68 of that held within 9 to 14.
  // At 400 the text is 22.2 and the author would be 15.1, so it stops at 14. At 100 the text would
  // be 5.6 and rises to 11, and the author rises to 9.
  const Case cases[] = {{100, 11, 9}, {300, 300.0 / 18, 0.68 * 300 / 18}, {400, 400.0 / 18, 14},
                        {1000, 26, 14}};
  for (const Case& c : cases) {
    const QuoteTileLayout layout = QuoteTileLayout::forSize(c.width, 200);
    EXPECT_NEAR(layout.textSize, c.text, 1e-9) << c.width;
    EXPECT_NEAR(layout.japaneseSize, 0.7 * c.text, 1e-9) << c.width;
    EXPECT_NEAR(layout.authorSize, c.author, 1e-9) << c.width;
  }
}

class QuoteTileTest : public testing::AppFixture {};

TEST_F(QuoteTileTest, FollowsItsHostAndTheCurrentQuote) {
  // The second slot of a pool of two shows the user's quote.
  clock().set(quoteEpoch().addSecs(7 * 3600));
  QuoteTile tile(container());
  EXPECT_EQ(tile.sizeHint(), QSize(376, 342));
  tile.resize(300, 200);
  // With nothing added yet the pool holds only the seed quote, so each slot gives that one.
  EXPECT_EQ(tile.quote(), seedQuote());
  // Off glass it draws its own frame inside the shadow margin.
  EXPECT_TRUE(tile.drawsFrame());
  // The 300 by 200 tile loses 24 in each direction to the margin.
  EXPECT_EQ(tile.box().size(), QSize(276, 176));
  EXPECT_EQ(tile.quotesButton()->toolTip(),
            QStringLiteral("Your quotes — add, edit, and set how often they shuffle"));
  EXPECT_EQ(Tooltips::waitOf(tile.quotesButton()), 500);

  // On a card the whole size goes to the content.
  auto* inner = new QuoteTile(container());
  HeroGlass glass(container(), inner);
  // The glass takes 24 of the width and 20 of the height, so the sums leave the tile exactly 300
  // by 119, one short of the author limit. The next resize adds that one.
  glass.resize(300 + 24, 119 + 20);
  glass.show();
  EXPECT_FALSE(inner->drawsFrame());
  EXPECT_EQ(inner->size(), QSize(300, 119));
  EXPECT_FALSE(inner->tileLayout().showsAuthor);
  glass.resize(300 + 24, 120 + 20);
  EXPECT_TRUE(inner->tileLayout().showsAuthor);
  EXPECT_NEAR(inner->tileLayout().textSize, 300.0 / 18, 1e-9);
  // The text block takes the height left under the header, over the author line.
  EXPECT_GT(inner->textScroll()->geometry().top(), 18);
  EXPECT_LT(inner->textScroll()->geometry().bottom(), 120 - 4);

  // A long quote in a short tile scrolls inside its block.
  ASSERT_TRUE(container().read(taskRepositoryProvider)->settings().addQuote(
      "Me", QString("Every word of this line wants its own room on the tile. ").repeated(8)));
  testing::drainEvents();
  EXPECT_EQ(inner->quote().author, "Me");
  EXPECT_GT(inner->textScroll()->widget()->height(), inner->textScroll()->viewport()->height());
}

}  // namespace
}  // namespace nolvex
