/*
 * Checks the gallery in two layers: the tile geometry as plain arithmetic, then the widget through
 * a fixture that owns a database and a state container. The widget tests write tasks first, open a
 * view, drain the event loop so queries, layout and painting catch up, and then read tile order,
 * selection state or grabbed pixels. Selection lives in the container rather than in the view, so
 * a tap is checked both there and in the repainted border.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "ViewInput.h"
#include "WorkspaceFixture.h"
#include "models/board/GalleryGrid.h"
#include "state/shell/Selection.h"
#include "theme/TarpinColors.h"
#include "widgets/board/GalleryStyle.h"
#include "widgets/board/GalleryTiles.h"
#include "widgets/board/GalleryView.h"

namespace nolvex {
namespace {

using testing::drainEvents;

// The view is built on the fixture's container, so tasks added through the fixture reach it
// without further wiring.
class GalleryViewTest : public testing::WorkspaceFixture {
 protected:
  // The caller owns the view. Events are drained after show() so that the tiles are loaded and
  // laid out before a test asks for their positions.
  std::unique_ptr<GalleryView> openView(QSize size = {640, 480}) {
    auto view = std::make_unique<GalleryView>(container());
    view->resize(size);
    view->show();
    drainEvents();
    return view;
  }

  // Grabs the tiles' viewport, not the whole view, so image pixels share the coordinates that
  // tileInView() returns. RGB32 makes pixel() report an opaque alpha, which the colour comparisons
  // count on.
  static QImage shot(GalleryView& view) {
    return view.tiles()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }

  static QStringList titles(const GalleryView& view) {
    QStringList out;
    for (const TaskBlock& task : view.tiles()->tasks()) out.append(task.title);
    return out;
  }

  const QDateTime today = testing::defaultTestNow();
};

TEST(GalleryGridTest, FitsColumnsOfAtMostTheTargetWidthInsideTheMargins) {
  struct Case {
    double innerWidth;
    int columns;
    double tileWidth;
  };
  // Tiles share what the 10-pixel gaps leave: (390 - 10) / 2 = 190 and (400 - 10) / 2 = 195. A
  // width of 200 still fits one tile, and zero or negative widths keep one column of width 0, so
  // the column count stays usable as a divisor.
  for (const Case& c : {Case{390, 2, 190}, Case{400, 2, 195}, Case{180, 1, 180}, Case{200, 1, 200},
                        Case{0, 1, 0}, Case{-30, 1, 0}}) {
    const GalleryGrid grid = GalleryGrid::forInnerWidth(c.innerWidth);
    EXPECT_EQ(grid.columns, c.columns) << c.innerWidth;
    EXPECT_DOUBLE_EQ(grid.tileWidth, c.tileWidth) << c.innerWidth;
  }
  // A view width includes a 14-pixel margin on both sides. With two columns, tile 3 sits in column
  // 1 of row 1, one step of 190 + 10 across and 132 + 10 down.
  const GalleryGrid grid = GalleryGrid::forViewWidth(390 + 28);
  EXPECT_EQ(grid.tileRect(3), QRectF(14 + 200, 14 + 142, 190, 132));
  EXPECT_EQ(grid.indexAt({14 + 200 + 5, 14 + 142 + 5}, 4), 3);
  EXPECT_EQ(grid.indexAt({14 + 195, 20}, 4), std::nullopt);  // in the gap
  EXPECT_EQ(grid.indexAt({20, 14 + 142 + 5}, 2), std::nullopt);  // past the last tile
  // Three tiles need two rows, and the half-filled second row counts at full height.
  EXPECT_DOUBLE_EQ(grid.contentHeight(3), 14 + 132 + 10 + 132 + 14);
  // The pair is a half-open range of tile indexes: the second row spans 156 to 288 and holds tiles
  // 2 and 3, so the end is 4.
  EXPECT_EQ(grid.rowsBetween(150, 160, 9), std::make_pair(2, 4));  // the gap and row 2 meet it
}

TEST_F(GalleryViewTest, ShowsNewestCreatedFirstWhateverTheirTimes) {
  // The inner lambda copies the date because it runs after the outer call has returned.
  const auto created = [](const QDateTime& at) { return [at](TaskBlock& t) { t.createdAt = at; }; };
  addTask("yesterday's, early", today.addSecs(-3600), created(today.addDays(-1)));
  addTask("a minute old, late", today.addDays(3), created(today.addSecs(-60)));
  // These two share a creation time, so the start time decides between them, earlier first.
  addTask("same time, earlier start", today.addSecs(3600), created(today.addDays(-2)));
  addTask("same time, later start", today.addSecs(7200), created(today.addDays(-2)));
  auto view = openView();
  EXPECT_EQ(titles(*view), (QStringList{"a minute old, late", "yesterday's, early",
                                        "same time, earlier start", "same time, later start"}));
  EXPECT_FALSE(view->isEmptyShown());
}

TEST_F(GalleryViewTest, SaysSoWhenThereIsNothing) {
  auto view = openView();
  EXPECT_TRUE(view->isEmptyShown());
  EXPECT_TRUE(view->tiles()->isHidden());
}

TEST_F(GalleryViewTest, TapSelectsThatTaskAloneAndBordersItsTile) {
  const TaskBlock first = addTask("first", today);
  const TaskBlock second = addTask("second", today.addSecs(3600));
  const TaskBlock third = addTask("third", today.addSecs(7200));
  // Starting with two other tasks selected shows that a tap replaces the selection instead of
  // adding to it.
  container().read(selectionProvider).selectMany({first.id, second.id});
  auto view = openView();
  GalleryTiles* tiles = view->tiles();
  // Tiles are not in the order the tasks were added, so a tile is looked up by id. The result is
  // -1 if the task has no tile.
  const auto indexOf = [&](const QString& id) {
    for (size_t i = 0; i < tiles->tasks().size(); ++i) {
      if (tiles->tasks()[i].id == id) return static_cast<int>(i);
    }
    return -1;
  };
  testing::tap(tiles->viewport(), tiles->tileInView(indexOf(third.id)).center().toPoint());
  drainEvents();
  EXPECT_EQ(container().read(selectionProvider).state().ids(), QStringList{third.id});

  const QImage image = shot(*view);
  const TarpinColors& colors = TarpinColors::darkDefault();
  // The first task was selected before the tap, so its tile must have lost the accent border as
  // well as the third having gained it.
  for (const TaskBlock& task : {first, third}) {
    const QRectF tile = tiles->tileInView(indexOf(task.id));
    // One pixel inside the edge lies on a 2-px border, not on a 1-px one.
    const QPoint inside(static_cast<int>(tile.left()) + 1, static_cast<int>(tile.center().y()));
    const QRgb expected = task.id == third.id ? colors.accent : colors.surface;
    EXPECT_EQ(image.pixel(inside), expected | 0xFF000000) << task.title.toStdString();
  }
}

// The band holds the trimmed icon, or nothing; a blank title reads "Untitled" in the muted colour.
TEST_F(GalleryViewTest, PaintsTheIconBandAndTheTitle) {
  struct Case {
    const char* title;
    std::optional<QString> icon;
    bool bandMarked;
    bool titleBright;
  };
  const std::vector<Case> cases = {{"Plain", std::nullopt, false, true},
                                   {"  ", QStringLiteral("   "), false, false},
                                   {"Marked", QStringLiteral(" M "), true, true}};
  const TarpinColors& colors = TarpinColors::darkDefault();
  for (const Case& c : cases) {
    // A selected tile has a different border, so each case begins with nothing selected.
    container().read(selectionProvider).clear();
    const TaskBlock task = addTask(c.title, today, [&](TaskBlock& t) {
      t.icon = c.icon;
      t.colorValue = 0xFF4C8BF5;
    });
    auto view = openView();
    GalleryTiles* tiles = view->tiles();
    ASSERT_EQ(tiles->tasks().size(), 1u);
    const QImage image = shot(*view);
    const QRectF tile = tiles->tileInView(0);

    // The sample area is inset from the band's edges to keep borders and corners out of the count.
    // Its top-left pixel serves as the background, and a pixel that differs from it counts as part
    // of the icon.
    const QRect band = QRectF(tile.left() + 10, tile.top() + 4, tile.width() - 20,
                              GalleryStyle::kBandHeight - 8)
                           .toRect();
    const QRgb bandColour = image.pixel(band.topLeft());
    int marked = 0;
    for (int y = band.top(); y <= band.bottom(); ++y) {
      for (int x = band.left(); x <= band.right(); ++x) marked += image.pixel(x, y) != bandColour;
    }
    EXPECT_EQ(marked > 0, c.bandMarked) << c.title;

    const QRect title = QRectF(tile.left() + 9, tile.top() + GalleryStyle::kBandHeight + 8,
                               tile.width() - 18, 32)
                            .toRect();
    // Glyph edges are blended, so the brightest pixel stands for the text colour. The lower bound
    // proves that even a blank title draws something; passing the muted grey by more than 12 tells
    // a real title from the placeholder.
    int brightest = 0;
    for (int y = title.top(); y <= title.bottom(); ++y) {
      for (int x = title.left(); x <= title.right(); ++x) {
        brightest = std::max(brightest, qGray(image.pixel(x, y)));
      }
    }
    EXPECT_GT(brightest, qGray(colors.textMuted) - 12) << c.title;
    EXPECT_EQ(brightest > qGray(colors.textMuted) + 12, c.titleBright) << c.title;
    // The row is removed so that the next case again finds exactly one tile, and the old view is
    // gone before the next one opens.
    ASSERT_TRUE(db().hardDeleteBlock(task.id));
    view.reset();
    drainEvents();
  }
}

}  // namespace
}  // namespace nolvex
