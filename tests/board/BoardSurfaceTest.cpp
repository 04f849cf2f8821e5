/*
 * Builds BoardSurface widgets directly from cards and connections and checks their size, child
 * order and positions, then that showing and destroying one leaves the stored card and the undo
 * count unchanged. Positions inside the widget are board positions minus the top left corner of
 * the bounds passed in.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "BoardFixture.h"
#include "widgets/board/BoardItemView.h"
#include "widgets/board/BoardSurface.h"

namespace nolvex {
namespace {

using testing::drainEvents;

class BoardSurfaceTest : public testing::BoardFixture {};

BoardConnection surfaceString(const QString& from, const QString& to) {
  BoardConnection connection;
  connection.id = from + to;
  connection.fromItemId = from;
  connection.toItemId = to;
  connection.style = QStringLiteral("elbow");
  connection.label = QStringLiteral("ignored");
  return connection;
}

TEST_F(BoardSurfaceTest, PlacesCardsByDepthAtZoomOneWithStringsOnlyWhenJoined) {
  BoardItem high = card({100, 50});
  BoardItem low = card({300, 50});
  // Only these copies change depth, not the stored rows. high is passed first, so finding low at
  // index 0 shows the views follow z, not the order given.
  high.z = 5;
  low.z = 1;
  const QRectF bounds(80, 30, 600, 300);
  BoardSurface bare(container(), {high, low}, {}, bounds);
  EXPECT_EQ(bare.size(), QSize(600, 300));
  EXPECT_FALSE(bare.hasStringsLayer());
  const auto views = bare.findChildren<BoardItemView*>(Qt::FindDirectChildrenOnly);
  ASSERT_EQ(views.size(), 2);
  EXPECT_EQ(views[0]->item().id, low.id) << "lowest depth first";
  // 100 - 80 and 50 - 30 give (20, 20); cardOffset leads from the view's corner to the card's.
  EXPECT_EQ(views[1]->pos() + BoardItemView::cardOffset(), QPoint(20, 20));
  EXPECT_FALSE(views[0]->isEditing());

  BoardSurface joined(container(), {high, low},
                      {surfaceString(high.id, low.id), surfaceString(high.id, "gone")}, bounds);
  EXPECT_TRUE(joined.hasStringsLayer());
  QImage image(joined.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  joined.render(&image, {}, {}, QWidget::DrawWindowBackground);
  const QPointF a = QRectF(high.x, high.y, high.width, high.height).center() - bounds.topLeft();
  const QPointF b = QRectF(low.x, low.y, low.width, low.height).center() - bounds.topLeft();
  EXPECT_GT(qAlpha(image.pixel(((a + b) / 2).toPoint())), 0) << "a straight string, centre to centre";
}

TEST_F(BoardSurfaceTest, NeverWrites) {
  const BoardItem note = card({0, 0});
  drainEvents();
  const int steps = undo().undoCount();
  {
    // The inner scope destroys the surface before the checks, so a write made on closing would
    // show up too.
    BoardSurface surface(container(), {note}, {}, QRectF(0, 0, 400, 400));
    surface.show();
    drainEvents();
  }
  drainEvents();
  EXPECT_EQ(undo().undoCount(), steps);
  EXPECT_EQ(stored(note.id), note);
}

}  // namespace
}  // namespace nolvex
