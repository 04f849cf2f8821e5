/*
 * Renders a real canvas into an image and judges the drawing by single pixels, by counters of
 * cached renders and by the rectangles the layer functions return. Input mostly bypasses the
 * pointer: tests write the drag fields into the canvas state or call the controller, drain the
 * event loop so that stored rows and published state reach the widget, then call shot(). Pixel
 * positions hold only for a known viewport, so the drawing fixture fixes it at scale 1 and offset
 * (100, 100), where a screen point is the board point plus 100. The first test needs no canvas and
 * checks the grid and badge functions directly.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <cmath>
#include <QPainter>
#include <QPicture>
#include <QSet>

#include "BoardFixture.h"
#include "models/board/BoardLayout.h"
#include "models/board/ConnectionGeometry.h"
#include "state/board/BoardCells.h"
#include "state/board/MoodboardController.h"
#include "state/board/OpenBoard.h"
#include "state/repository/TaskStore.h"
#include "theme/ThemeColors.h"
#include "widgets/board/BoardCardEditorHost.h"
#include "widgets/board/BoardItemView.h"
#include "widgets/board/MoodboardCanvas.h"
#include "widgets/board/MoodboardLayers.h"
#include "widgets/board/SelectionChrome.h"

namespace nolvex {
namespace {

using testing::drainEvents;

TEST(MoodboardLayersTest, GridColumnsDotsAndZoomBadgeFollowTheScale) {
  // The arguments are offset, scale and canvas extent. A step of 40 board units is 40 * 0.25 = 10
  // px here, 12 px at 0.3 and 404 px at 10.1, so lines exist only between a lower and an upper
  // spacing limit.
  EXPECT_TRUE(boardGridLines(0, 0.25, 1200).isEmpty()) << "10 px: background only";
  EXPECT_FALSE(boardGridLines(0, 0.3, 1200).isEmpty()) << "12 px: dots";
  EXPECT_TRUE(boardGridLines(0, 10.1, 1200).isEmpty()) << "over 400 px";
  const QList<double> columns = boardGridLines(-15, 1, 1200);
  ASSERT_GE(columns.size(), 4);
  // An offset of -15 puts columns at -15 + 40 = 25, then 65 and 105. The comparison starts at
  // index 1, which leaves the entry before 25 unchecked.
  EXPECT_EQ(columns.mid(1, 3), QList<double>({25, 65, 105}));

  // The radius is not simply proportional to the scale: 1.1 * 0.5 would be 0.55 and 1.1 * 4 would
  // be 4.4, yet 0.6 and 1.8 are expected, so dots neither vanish nor swell at the extremes.
  const std::pair<double, double> radii[] = {{1, 1.1}, {0.5, 0.6}, {4, 1.8}};
  for (const auto& [scale, radius] : radii) {
    EXPECT_DOUBLE_EQ(boardGridDotRadius(scale), radius) << scale;
  }

  // A null text means that no badge is wanted. 1.005 is close enough to full size to count as
  // unzoomed, while 1.02 is not.
  const std::pair<double, const char*> badges[] = {
      {1, nullptr}, {1.005, nullptr}, {1.02, "102%"}, {0.1, "10%"}, {1.5, "150%"}};
  for (const auto& [scale, text] : badges) {
    const std::optional<QString> badge = zoomBadgeText(scale);
    if (text) {
      EXPECT_EQ(badge, QString::fromLatin1(text)) << scale;
    } else {
      EXPECT_FALSE(badge) << scale;
    }
  }
}

class MoodboardCanvasTest : public testing::BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    canvas = std::make_unique<MoodboardCanvas>(container());
    // The lambda reads the held field at each call, so a test changes the modifiers by assigning
    // to it and needs no key events.
    canvas->setModifierSource([this] { return held; });
    canvas->resize(1200, 800);
    canvas->show();
    // Showing and draining delivers the resize, through which the controller learns the 1200 by
    // 800 view size that fitting depends on.
    drainEvents();
  }
  void TearDown() override {
    // The canvas was built on the fixture's container, so it has to go before the base class tears
    // that down.
    canvas.reset();
    BoardFixture::TearDown();
  }
  MoodboardController& controller() { return container().read(moodboardControllerProvider); }
  const TarpinColors& colors() { return container().read(themeColorsProvider).state(); }
  // Paints the widget synchronously into an image of its own size. This runs the real paint code,
  // so each call can also advance the render counters that some tests compare.
  QImage shot() {
    QImage image(canvas->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    canvas->render(&image);
    return image;
  }

  std::unique_ptr<MoodboardCanvas> canvas;
  Qt::KeyboardModifiers held = Qt::NoModifier;
};

TEST_F(MoodboardCanvasTest, AnEmptyBoardShowsTheHintAndFitsOnlyForItsFirstCard) {
  const BoardViewport before = controller().state().viewport;
  EXPECT_EQ(controller().state().viewSize, QSizeF(1200, 800));
  EXPECT_FALSE(canvas->canvasState()._fitted);
  const QImage empty = shot();
  // The sample lies 30 px above the centre of the 1200 by 800 canvas, at (600, 370).
  EXPECT_NE(empty.pixel(600, 400 - 30), colors().background) << "the hint's circle";

  card({500, 300});
  drainEvents();
  EXPECT_TRUE(canvas->canvasState()._fitted);
  const BoardViewport fitted = controller().state().viewport;
  EXPECT_NE(fitted, before);
  card({2000, 2000});
  drainEvents();
  EXPECT_EQ(controller().state().viewport, fitted) << "later cards leave the view alone";
}

TEST_F(MoodboardCanvasTest, CardsComeFromTheCacheUntilTheirRowOrZoomChanges) {
  card({0, 0});
  card({300, 0});
  drainEvents();
  (void)shot();
  const int first = canvas->cardRenders();
  EXPECT_EQ(first, 2);
  (void)shot();
  EXPECT_EQ(canvas->cardRenders(), first) << "a repaint reuses both cards";
  // Zooming changes the size at which both cards are drawn, so both cached images are stale and
  // the counter rises by two.
  controller().zoomAt({10, 10}, 1.5);
  drainEvents();
  (void)shot();
  EXPECT_EQ(canvas->cardRenders(), first + 2);
}

TEST_F(MoodboardCanvasTest, OneSelectedCardGetsItsChromeAndSeveralGetOutlinesOnly) {
  const BoardItem a = card({0, 0});
  const BoardItem b = card({400, 0});
  drainEvents();
  controller().fitTo(std::nullopt);
  // Panning by the target minus the current offset lands exactly on (100, 100), whatever offset
  // was there before.
  controller().panBy(QPointF(100, 100) - controller().state().viewport.offset);
  const BoardViewport viewport = controller().state().viewport;
  ASSERT_EQ(viewport.offset, QPointF(100, 100));
  controller().selectItem(a.id);
  drainEvents();
  const QRectF grip = selectionGripRect(selectionOutlineRect(a, viewport));
  EXPECT_EQ(shot().pixel(grip.center().toPoint()), colors().raised);
  controller().selectItems({a.id, b.id});
  drainEvents();
  EXPECT_NE(shot().pixel(grip.center().toPoint()), colors().raised) << "no chrome";
  // This id belongs to no card on the board. The shot that follows has no pixel to compare; it
  // only has to paint with a selection that matches nothing.
  controller().selectItems({QStringLiteral("elsewhere")});
  drainEvents();
  (void)shot();
}

class MoodboardCanvasDrawingTest : public MoodboardCanvasTest {
 protected:
  void SetUp() override {
    MoodboardCanvasTest::SetUp();
    // Marks the first fit as already done. Otherwise the first card a test adds would refit the
    // view and shift every pixel position used below.
    canvas->canvasState()._fitted = true;
    viewAt(1, {100, 100});
  }
  // Returns to the default viewport first, so the zoom starts from scale 1 and the result does not
  // depend on earlier calls. The pan comes last because it is measured from the offset left by the
  // zoom.
  void viewAt(double scale, QPointF offset) {
    controller().fitTo(std::nullopt);
    controller().zoomAt({0, 0}, scale);
    controller().panBy(offset - controller().state().viewport.offset);
    drainEvents();
  }
  // Stores the layout before opening the board, so the canvas already finds its pages and
  // background. The checks are EXPECT because ASSERT macros return nothing and cannot be used in a
  // function that returns a value.
  QString openTaskBoard(const BoardLayout& layout) {
    auto created = repo().tasks().createUnscheduled(QStringLiteral("Trip"));
    EXPECT_TRUE(created);
    const QString id = created.value().id;
    EXPECT_TRUE(boards().setBoardLayout(id, layout));
    openBoard(container(), id);
    drainEvents();
    return id;
  }
  // Counts the distinct colours on row y from x = from up to, but not including, x = to. One means
  // a flat fill; more means that something is drawn across it.
  static int coloursAlong(const QImage& image, int y, int from, int to) {
    QSet<QRgb> seen;
    for (int x = from; x < to; ++x) seen.insert(image.pixel(x, y));
    return static_cast<int>(seen.size());
  }
};

TEST_F(MoodboardCanvasDrawingTest, PagesShowTheirInnerGridFromAQuarterAndTheTaskBackground) {
  BoardLayout layout;
  layout.backgroundColor = 0xFF203040;
  layout.artboards = {Artboard{.id = QStringLiteral("p1"), .position = {0, 0}},
                      Artboard{.id = QStringLiteral("p2"), .position = {0, 2000}},
                      Artboard{.id = QStringLiteral("p3"), .position = {1400, 0}, .name = "  "}};
  openTaskBoard(layout);
  // One hundredth of scale separates the two cases: at 0.25 the page shows its fill and its grid,
  // at 0.24 the fill alone.
  const std::pair<double, int> cases[] = {{0.25, 2}, {0.24, 1}};
  for (const auto& [scale, colours] : cases) {
    viewAt(scale, {100, 100});
    EXPECT_EQ(coloursAlong(shot(), 150, 104, 230), colours) << "inside the first page at " << scale;
  }
  // The loop leaves the view at scale 0.24, and the image, viewport and label rectangles below all
  // belong to that view.
  const QImage image = shot();
  EXPECT_EQ(image.pixel(1190, 790), 0xFF203040u) << "the task board's own background";

  const BoardViewport viewport = controller().state().viewport;
  const QRectF third = artboardLabelRect(layout.artboards[2], 2, viewport);
  // A page named outright as the blank third page should be labelled. Equal rectangles show that
  // the index 2 produces the text "Artboard 3" when the name holds only spaces.
  const Artboard named{.id = QStringLiteral("n"), .position = {1400, 0}, .name = "Artboard 3"};
  EXPECT_EQ(third, artboardLabelRect(named, 0, viewport)) << "labelled as its third place";
  EXPECT_GT(coloursAlong(image, static_cast<int>(third.center().y()),
                         static_cast<int>(third.left()), static_cast<int>(third.right())),
            1)
      << "the blank third page's label is written";
}

TEST_F(MoodboardCanvasDrawingTest, APageWhollyOffTheCanvasIsNotDrawnAndTheGlobalBoardHasNone) {
  // QPicture records paint commands, so an empty bounding rectangle proves that nothing was
  // painted. The inner scope ends the painter first, since the recording is complete only then.
  QPicture picture;
  {
    QPainter painter(&picture);
    paintBoardArtboards(painter, {1200, 800},
                        {Artboard{.id = QStringLiteral("far"), .position = {5000, 5000}}},
                        BoardViewport(), BoardArtboardLook{Qt::white, Qt::red, Qt::blue, Qt::black});
  }
  EXPECT_TRUE(picture.boundingRect().isEmpty());

  BoardLayout layout;
  layout.backgroundColor = 0xFF203040;
  layout.artboards = {Artboard{.id = QStringLiteral("p1"), .position = {0, 0}}};
  openTaskBoard(layout);
  EXPECT_NE(shot().pixel(300, 400), colors().background);
  openBoard(container());
  drainEvents();
  const QImage global = shot();
  EXPECT_EQ(global.pixel(300, 410), colors().background) << "no page, the theme's background";
  EXPECT_EQ(global.pixel(1190, 790), colors().background);
}

TEST_F(MoodboardCanvasDrawingTest, AMovedCardIsDrawnAtItsSnappedLivePlaceUnlessAltIsHeld) {
  const BoardItem note = card({0, 0});
  drainEvents();
  MoodboardCanvasState& state = canvas->canvasState();
  state._dragMode = MoodboardDragMode::move;
  state._dragItemId = note.id;
  state._dragStartPosition = QPointF(0, 0);
  state._dragDelta = QPointF(27, 13);
  // Cards are 220 by 140. Snapped, this one covers (140, 100) to (360, 240) on screen; unsnapped,
  // (127, 113) to (347, 253). The point (330, 230) is inside both and supplies the fill, y = 103
  // is inside only the snapped one and y = 250 only the unsnapped one.
  const std::pair<Qt::KeyboardModifiers, bool> cases[] = {{Qt::NoModifier, true},
                                                          {Qt::AltModifier, false}};
  for (const auto& [modifiers, snapped] : cases) {
    held = modifiers;
    const QImage image = shot();
    const QRgb fill = image.pixel(330, 230);
    EXPECT_EQ(image.pixel(170, 103) == fill, snapped) << "top edge of the card at (40, 0)";
    EXPECT_EQ(image.pixel(170, 250) == fill, !snapped) << "bottom edge of the card at (27, 13)";
  }
}

TEST_F(MoodboardCanvasDrawingTest, GridLinesShowForOneCardAResizeAndAPageButNotAGroupMove) {
  const BoardItem a = card({0, 0});
  const BoardItem b = card({400, 0});
  const auto joined = boards().connectBoardItems(a.id, b.id);
  ASSERT_TRUE(joined && joined.value());
  ASSERT_TRUE(boards().setConnectionStyle(joined.value()->id, BoardConnectionStyle::straight));
  drainEvents();
  // This is board point (800, 550): 800 = 20 * 40 lies on a column, while 550 falls between two
  // rows, so the usual grid dots do not colour it and only a full line can.
  const QPoint onALine(900, 650);
  const std::pair<MoodboardDragMode, bool> cases[] = {{MoodboardDragMode::move, true},
                                                      {MoodboardDragMode::resize, true},
                                                      {MoodboardDragMode::moveArtboard, true},
                                                      {MoodboardDragMode::moveGroup, false}};
  for (const auto& [mode, lines] : cases) {
    canvas->canvasState()._dragMode = mode;
    EXPECT_EQ(shot().pixel(onALine) != colors().background, lines) << static_cast<int>(mode);
  }
  // The mode is still moveGroup from the last case, and the group drag below relies on that.
  MoodboardCanvasState& state = canvas->canvasState();
  state._groupStart = BoardPositions{{a.id, {0, 0}}, {b.id, {400, 0}}};
  // Both cards move down by 200, five whole steps, so snapping changes nothing. The middle of the
  // straight string goes from board (310, 70) to (310, 270), on screen from (410, 170) to (410,
  // 370).
  state._dragDelta = QPointF(0, 200);
  const QImage moved = shot();
  EXPECT_NE(moved.pixel(410, 370), colors().background) << "the string follows the cards";
  EXPECT_EQ(moved.pixel(410, 170), colors().background) << "and leaves their stored places";
}

TEST_F(MoodboardCanvasDrawingTest, StringsThatStayPutAreDrawnOncePerDragAndView) {
  const BoardItem a = card({0, 0});
  const BoardItem b = card({400, 0});
  const BoardItem c = card({0, 400});
  for (const BoardItem& other : {b, c}) {
    const auto joined = boards().connectBoardItems(a.id, other.id);
    ASSERT_TRUE(joined && joined.value());
    ASSERT_TRUE(boards().setConnectionStyle(joined.value()->id, BoardConnectionStyle::straight));
  }
  drainEvents();
  MoodboardCanvasState& state = canvas->canvasState();
  state._dragMode = MoodboardDragMode::move;
  state._dragItemId = b.id;
  state._dragStartPosition = QPointF(400, 0);
  // Middle of the string from a to c: board (110, 270), between the cards at y = 140 and y = 400.
  // It lies on no grid line, which matters because a single move draws them.
  const QPoint stillString(210, 370);
  // Geometry of the other string once b has been dragged 400 down. Its middle should be coloured
  // only in the second frame, which shows that this string is redrawn while the still one is
  // reused.
  const ConnectionGeometry followed =
      connectionGeometry(QRectF(0, 0, 220, 140), QRectF(400, 400, 220, 140),
                         BoardConnectionStyle::straight);
  const QPoint followingString =
      ((followed.start + followed.end) / 2 + QPointF(100, 100)).toPoint();
  for (const double down : {200.0, 400.0}) {
    state._dragDelta = QPointF(0, down);
    const QImage frame = shot();
    EXPECT_NE(frame.pixel(stillString), colors().background) << down;
    EXPECT_EQ(frame.pixel(followingString) != colors().background, down == 400.0)
        << "the string to the dragged card follows it down";
  }
  // Two frames with different deltas share one rendering of the still strings. Moving the dragged
  // card must not invalidate that layer, but the zoom below must.
  EXPECT_EQ(canvas->stillRopeRenders(), 1);
  controller().zoomAt({0, 0}, 0.5);
  drainEvents();
  (void)shot();
  EXPECT_EQ(canvas->stillRopeRenders(), 2) << "a new view draws the layer again";
}

TEST_F(MoodboardCanvasDrawingTest, ADraggedPageIsDrawnAtItsSnappedLivePosition) {
  BoardLayout layout;
  layout.artboards = {Artboard{.id = QStringLiteral("p1"), .position = {0, 0}}};
  openTaskBoard(layout);
  MoodboardCanvasState& state = canvas->canvasState();
  state._dragMode = MoodboardDragMode::moveArtboard;
  state._dragArtboardId = QStringLiteral("p1");
  state._dragStartPosition = QPointF(0, 0);
  state._dragDelta = QPointF(27, 13);
  const QImage image = shot();
  // The page moved from screen x = 100 to 140. x = 120 is halfway between two grid columns and y =
  // 410 between two rows, so the lines shown during a page move miss this sample.
  EXPECT_EQ(image.pixel(120, 410), colors().background) << "left of the page now at (40, 0)";
  EXPECT_NE(image.pixel(150, 410), colors().background);
}

TEST_F(MoodboardCanvasDrawingTest, ATurnedNoteIsEditedTurnedWhereItIsDrawn) {
  const BoardItem note = card({200, 200});
  ASSERT_TRUE(boards().setBoardItemText(note.id, QStringLiteral("hello world"), std::nullopt));
  ASSERT_TRUE(boards().rotateBoardItem(note.id, M_PI / 6));
  drainEvents();
  viewAt(1.5, {40, 20});
  canvas->activateWindow();
  // The field inside the host needs an active window to take keyboard focus, which the key event
  // further down depends on.
  QApplication::setActiveWindow(canvas.get());
  controller().beginEditing(note.id);
  drainEvents();
  BoardCardEditorHost* host = canvas->editorHost();
  ASSERT_NE(host, nullptr);
  auto* field = qobject_cast<QPlainTextEdit*>(host->cardView()->field());
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->toPlainText(), QStringLiteral("hello world"));
  const BoardItem turned = *stored(note.id);
  // At 30 degrees the bounding box is wider than the card: a 220 by 140 card spans about 260
  // units, or 391 px at scale 1.5, against 330 px unturned.
  EXPECT_GT(host->width(), turned.width * 1.5 + 20) << "the host spans the turned card";

  QTextCursor before = field->textCursor();
  // Position 6 is just before the "w" of "world". The extra pixel to the right keeps the click on
  // that letter's side of the gap.
  before.setPosition(6);
  const QPointF inField = field->cursorRect(before).center() + QPointF(1, 0);
  const QPointF inCard = field->viewport()->mapTo(host->cardView(), inField.toPoint());
  // Follows the drawing path by hand: field to card, card to canvas through the same turned
  // transform, then canvas to host. The caret lands correctly only if the host maps the click back
  // through the exact inverse.
  const QPointF onCanvas =
      BoardCardEditorHost::cardTransform(turned, controller().state().viewport).map(inCard);
  const QPointF inHost = onCanvas - QPointF(host->pos());
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    // For a release, Qt reports the buttons that are still down, so the pressed set is empty,
    // while the button that caused the event is named both times.
    QMouseEvent click(type, inHost, host->viewport()->mapToGlobal(inHost), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(host->viewport(), &click);
  }
  EXPECT_EQ(field->textCursor().position(), 6) << "the caret lands on the clicked letter";
  QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
  // The key goes to the host and not to the field, so the host has to forward it. The x lands at
  // position 6 and makes "hello xworld".
  QCoreApplication::sendEvent(host, &key);
  EXPECT_EQ(field->toPlainText(), QStringLiteral("hello xworld"));

  controller().endEditing();
  drainEvents();
  EXPECT_EQ(canvas->editorHost(), nullptr);
  // Typing reached only the field so far; the row is read again after the edit has ended to see
  // the text written and the angle kept.
  const auto written = stored(note.id);
  ASSERT_TRUE(written);
  EXPECT_EQ(written->content, QStringLiteral("hello xworld"));
  EXPECT_DOUBLE_EQ(written->angle, turned.angle);
}

}  // namespace
}  // namespace nolvex
