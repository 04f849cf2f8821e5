/*
 * Drives a CanvasController without any widget: stored text goes in through the constructor or
 * reload, pointer and tool calls act on it, and the checks read back its content, view and
 * commits. The recording struct below collects what the controller hands to its commit callback,
 * so a test can tell a change held in memory from one that was stored. A value of none among the
 * commits stands for an empty canvas. Gestures follow one order: the press names the button, then
 * the gesture starts, updates and ends, and in the shared drag helper the release comes last.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "models/canvas/CanvasBounds.h"
#include "models/canvas/CanvasController.h"
#include "models/canvas/InkPalette.h"

namespace nolvex {
namespace {

// A controller over stored text whose commits are recorded in order.
struct RecordedCanvas {
  // The callback captures this and writes to commits, which is constructed after canvas, so it may
  // run only once construction is over. The redraw counter is attached in the body, when the
  // members already exist, and counts from there.
  explicit RecordedCanvas(const std::optional<QString>& text = std::nullopt, bool fullScreen = true)
      : canvas(text, fullScreen,
               [this](const std::optional<QString>& json) { commits.append(json); }) {
    canvas.setRedraw([this] { ++redraws; });
  }

  // A one-pointer drag with the current tool through surface points (zoom 1, no pan: the same
  // as canvas points).
  void drag(std::initializer_list<QPointF> points) {
    // The list needs at least one point, because the first is read unconditionally for the gesture
    // start. With exactly one point no update is sent, which makes the call a plain click.
    auto it = points.begin();
    canvas.pointerPressed(false);
    canvas.gestureStart(*it, 1);
    for (++it; it != points.end(); ++it) canvas.gestureUpdate(*it, 1, 1.0);
    canvas.gestureEnd();
    canvas.pointerReleased();
  }

  // Members are built in this order: the controller first, then the records its callbacks write
  // to.
  CanvasController canvas;
  QList<std::optional<QString>> commits;
  int redraws = 0;
};

// The default width of 2 matters to the eraser tests: with the 14 units added there, such a stroke
// is reached from 16 units away. Boxes and lines are given by two points, pens by as many as
// wanted.
CanvasStroke strokeOf(CanvasTool tool, QList<QPointF> points, quint32 color = 0xFF000000,
                      bool filled = false, double width = 2) {
  CanvasStroke stroke;
  stroke.tool = tool;
  stroke.points = std::move(points);
  stroke.color = color;
  stroke.filled = filled;
  stroke.width = width;
  return stroke;
}

// An empty canvas encodes to no value, which becomes an empty string here so that two encodings
// can be compared directly.
QString encoded(const CanvasContent& content) {
  return content.encode().value_or(QString());
}

CanvasContent withStrokes(QList<CanvasStroke> strokes) {
  return CanvasContent{}.copyWith({.strokes = std::move(strokes)});
}

// No value, an empty string and a document with empty lists must all load as the same readable,
// empty canvas. Storing it gives none instead of a document with empty lists.
TEST(CanvasSection, EmptyInputsAreAnEmptyCanvasAndStoreNone) {
  for (const std::optional<QString>& text : {std::optional<QString>(), std::optional<QString>(""),
                                             std::optional<QString>(R"({"s":[],"t":[],"i":[]})")}) {
    RecordedCanvas r(text);
    EXPECT_TRUE(r.canvas.isReadable());
    EXPECT_TRUE(r.canvas.content().isEmpty());
    // The commit is explicit, so a count of exactly one also shows that loading did not store
    // anything by itself.
    r.canvas.commit();
    ASSERT_EQ(r.commits.size(), 1);
    EXPECT_FALSE(r.commits[0].has_value());
  }
}

TEST(CanvasSection, StageIsFixedByFullScreen) {
  EXPECT_EQ(RecordedCanvas(std::nullopt, true).canvas.stage(), CanvasController::Stage::edit);
  EXPECT_EQ(RecordedCanvas(std::nullopt, false).canvas.stage(), CanvasController::Stage::thumbnail);
}

// Undo takes back strokes and nothing else, while clearing removes whatever the canvas holds. Both
// must stay silent when there is nothing to remove, or an untouched canvas would be written to the
// store.
TEST(CanvasSection, ClearAndUndoStoreOnlyWhenTheyChangeSomething) {
  RecordedCanvas empty;
  empty.canvas.clearAll();
  empty.canvas.undoStroke();
  EXPECT_TRUE(empty.commits.isEmpty());

  // A background colour, ruled paper or a crop alone: clearing stores none.
  const QList<CanvasContent> leftovers = {
      CanvasContent{}.copyWith({.backgroundColor = 0xFF102030}),
      CanvasContent{}.copyWith({.paper = CanvasPaper::ruled}),
      CanvasContent{}.copyWith({.frame = ContentFrame{CropRect{0, 0, 10, 10}, false}}),
  };
  // None of these holds a stroke, so undo is unavailable and calling it anyway commits nothing.
  // Clearing is available, because the content is not empty.
  for (const CanvasContent& content : leftovers) {
    RecordedCanvas r(content.encode());
    EXPECT_FALSE(r.canvas.canUndo());
    EXPECT_TRUE(r.canvas.canClear());
    r.canvas.undoStroke();
    EXPECT_TRUE(r.commits.isEmpty());
    r.canvas.clearAll();
    ASSERT_EQ(r.commits.size(), 1);
    EXPECT_FALSE(r.commits[0].has_value());
    EXPECT_FALSE(r.canvas.canClear());
  }

  RecordedCanvas two(withStrokes({strokeOf(CanvasTool::pen, {{1, 1}}),
                                  strokeOf(CanvasTool::line, {{0, 0}, {9, 9}})})
                         .copyWith({.paper = CanvasPaper::ruled})
                         .encode());
  // The line was drawn last and goes first. The pen stroke and the ruled paper stay, and the step
  // costs one commit.
  two.canvas.undoStroke();
  ASSERT_EQ(two.canvas.content().strokes.size(), 1);
  EXPECT_EQ(two.canvas.content().strokes[0].tool, CanvasTool::pen);
  EXPECT_EQ(two.canvas.content().paper, CanvasPaper::ruled);
  EXPECT_EQ(two.commits.size(), 1);
}

// The result of reload tells whether the shown content was replaced. An incoming text that matches
// what the controller already stored or loaded must leave memory alone, or the echo of a save
// would wipe out edits made since.
TEST(CanvasSection, ReloadReplacesOnlyWhatDiffersFromItsOwnEncoding) {
  RecordedCanvas r;
  r.drag({{10, 10}, {20, 20}});
  ASSERT_EQ(r.commits.size(), 1);
  // The store echoes the commit back: nothing is reloaded.
  EXPECT_FALSE(r.canvas.reload(r.commits[0]));
  // Adding a text does not commit, so from here the content in memory is ahead of the first
  // commit, and a needless reload would lose the note.
  r.canvas.addText();  // held in memory until typed into
  ASSERT_EQ(r.canvas.content().texts.size(), 1);
  // The same row again (another column changed): the unstored text stays.
  EXPECT_FALSE(r.canvas.reload(r.commits[0]));
  EXPECT_EQ(r.canvas.content().texts.size(), 1);

  // The repository's undo restores the older drawing: it replaces what is shown.
  EXPECT_TRUE(r.canvas.reload(std::nullopt));
  EXPECT_TRUE(r.canvas.content().isEmpty());
  // The same input twice changes nothing.
  EXPECT_FALSE(r.canvas.reload(std::nullopt));
}

// The text tool places nothing until the user taps the drawing: the note lands where the tap
// did, stays selected through the rest of the tap and draws no stroke.
TEST(CanvasSection, TheTextToolPlacesANoteWhereTheTapLands) {
  RecordedCanvas r;
  // Zooming about the origin leaves the pan at zero, so a surface point is simply twice its canvas
  // point: the press at (300, 200) lands on (150, 100).
  r.canvas.zoomAt({0, 0}, 2.0);
  r.canvas.armText();
  EXPECT_TRUE(r.canvas.placingText());
  EXPECT_TRUE(r.canvas.content().texts.isEmpty());
  // The small move of one unit imitates an unsteady tap. The note takes the press position, not
  // the end of the move, and the move neither draws nor pans.
  r.drag({{300, 200}, {301, 201}});
  // The tap is reported apart from the gesture. In select mode a tap clears the selection, so this
  // call checks that the tap which placed the note does not deselect it again.
  r.canvas.tap();
  ASSERT_EQ(r.canvas.content().texts.size(), 1);
  const CanvasTextItem& note = r.canvas.content().texts.at(0);
  EXPECT_EQ(note.position, QPointF(150, 100));
  EXPECT_EQ(r.canvas.selectedItem(), note.id);
  EXPECT_TRUE(r.canvas.content().strokes.isEmpty());
  EXPECT_EQ(r.canvas.pan(), QPointF(0, 0));
  EXPECT_FALSE(r.canvas.placingText());

  // Another tool disarms it: the next drag draws.
  r.canvas.armText();
  // Choosing a tool must cancel the pending placement. Otherwise this drag would add a second note
  // in place of a stroke.
  r.canvas.chooseTool(CanvasTool::pen);
  r.drag({{10, 10}, {20, 20}});
  EXPECT_EQ(r.canvas.content().texts.size(), 1);
  EXPECT_EQ(r.canvas.content().strokes.size(), 1);
}

// While the text cannot be decoded the content is shown as empty, so any commit would overwrite
// the stored text with that emptiness. That is why even a direct call to commit has to be ignored.
TEST(CanvasSection, UnreadableTextShowsNothingTakesNoInputAndStoresNothing) {
  RecordedCanvas r(QStringLiteral("{\"s\": [oops"));
  EXPECT_FALSE(r.canvas.isReadable());
  EXPECT_FALSE(r.canvas.readError().isEmpty());
  EXPECT_TRUE(r.canvas.content().isEmpty());
  EXPECT_FALSE(r.canvas.canClear());
  // One call from each group of edits: drawing, items, artboards, paper, colour, visibility,
  // clearing and storing. A new editing method needs the same guard and belongs in this list.
  r.drag({{10, 10}, {20, 20}});
  r.canvas.addText();
  r.canvas.addPickedFiles(CanvasMediaKind::image, {"/a.png"});
  r.canvas.addArtboard();
  r.canvas.togglePaper();
  r.canvas.setBackground(0xFF000000);
  r.canvas.toggleHiddenFromPdf();
  r.canvas.clearAll();
  r.canvas.commit();
  EXPECT_TRUE(r.commits.isEmpty());
  EXPECT_TRUE(r.canvas.content().isEmpty());
  EXPECT_FALSE(r.canvas.strokeInProgress());

  // A readable text from elsewhere brings the canvas back to life.
  const auto restored = withStrokes({strokeOf(CanvasTool::pen, {{1, 1}})}).encode();
  // Reload is the way out of the unreadable state: a text that decodes replaces it and makes the
  // canvas usable again.
  EXPECT_TRUE(r.canvas.reload(restored));
  EXPECT_TRUE(r.canvas.isReadable());
  EXPECT_EQ(r.canvas.content().strokes.size(), 1);
}

// Walks one controller through its modes in sequence, so each step depends on the state the
// previous one left. None of these switches changes the content, which is why the commit count is
// still zero after them.
TEST(CanvasTools, ToolColourAndModeRules) {
  RecordedCanvas r;
  EXPECT_EQ(r.canvas.tool(), CanvasTool::pen);
  EXPECT_EQ(r.canvas.inkColor(), 0xFF8B5CF6);
  EXPECT_DOUBLE_EQ(r.canvas.width(), 2.4);

  r.canvas.toggleEraser();
  EXPECT_TRUE(r.canvas.erasing());
  // Picking a colour means drawing with it, so it also ends erasing.
  r.canvas.setInkColor(0xFF2DD4C7);
  EXPECT_FALSE(r.canvas.erasing());
  EXPECT_EQ(r.canvas.inkColor(), 0xFF2DD4C7);

  r.canvas.toggleSelect();
  // The canvas holds no item with this id. The controller keeps the id regardless, which lets the
  // selection rules be tested without placing anything.
  r.canvas.selectItem(QStringLiteral("x"));
  r.canvas.toggleEraser();  // the eraser ends select mode and the selection
  EXPECT_FALSE(r.canvas.selectMode());
  EXPECT_FALSE(r.canvas.selectedItem());
  r.canvas.toggleSelect();  // select mode ends the eraser
  EXPECT_FALSE(r.canvas.erasing());
  r.canvas.selectItem(QStringLiteral("x"));
  r.canvas.chooseTool(CanvasTool::arrow);
  EXPECT_EQ(r.canvas.tool(), CanvasTool::arrow);
  EXPECT_FALSE(r.canvas.selectMode());
  EXPECT_FALSE(r.canvas.selectedItem());

  // The edit button keeps the eraser flag as it was.
  r.canvas.toggleEraser();
  // Unlike toggleSelect, editText switches select mode on without ending the eraser, so both flags
  // are true at once here.
  r.canvas.editText(QStringLiteral("t"));
  EXPECT_TRUE(r.canvas.selectMode());
  EXPECT_TRUE(r.canvas.erasing());
  EXPECT_EQ(r.canvas.selectedItem(), QStringLiteral("t"));
  EXPECT_TRUE(r.commits.isEmpty());

  // The argument picks one of two palettes. The first is compared in full and in order, the second
  // by its last colour.
  EXPECT_EQ(inkPaletteFor(false), QList<quint32>({0xFF8B5CF6, 0xFF2DD4C7, 0xFFF5A623, 0xFFEF4A6E,
                                                  0xFF34D399, 0xFF231F20}));
  EXPECT_EQ(inkPaletteFor(true).last(), 0xFFEDEAF6);
}

// A pen stroke of one point is a visible dot and is worth keeping. A line, arrow or box of one
// point has no extent, so it is dropped without a commit.
TEST(CanvasDrawing, PenClickKeepsADotShapeClicksKeepNothing) {
  RecordedCanvas pen;
  pen.drag({{5, 6}});
  ASSERT_EQ(pen.commits.size(), 1);
  ASSERT_EQ(pen.canvas.content().strokes.size(), 1);
  EXPECT_EQ(pen.canvas.content().strokes[0].points, QList<QPointF>({{5, 6}}));

  for (CanvasTool tool :
       {CanvasTool::line, CanvasTool::arrow, CanvasTool::rect, CanvasTool::ellipse}) {
    RecordedCanvas r;
    r.canvas.chooseTool(tool);
    r.drag({{5, 6}});
    EXPECT_TRUE(r.commits.isEmpty()) << CanvasToolX::name(tool).toStdString();
    EXPECT_FALSE(r.canvas.strokeInProgress());
  }
}

TEST(CanvasDrawing, ShapesMustReachBeyondTwoUnits) {
  struct Case {
    QPointF end;
    bool kept;
  };
  // Measured from the start at (10, 10), an end at x 12 is exactly 2 away and is dropped, while
  // 12.01 is just beyond and is kept.
  for (const Case& c : {Case{{12, 10}, false}, Case{{12.01, 10}, true}}) {
    RecordedCanvas r;
    r.canvas.chooseTool(CanvasTool::rect);
    r.canvas.toggleFilled();
    // The middle point is far away on purpose: the size is judged by where the drag ends, not by
    // how far it went. It is also absent from the kept stroke, which holds the start and the last
    // point.
    r.drag({{10, 10}, {30, 40}, c.end});
    EXPECT_EQ(r.commits.size(), c.kept ? 1 : 0);
    if (c.kept) {
      const CanvasStroke& stroke = r.canvas.content().strokes[0];
      EXPECT_EQ(stroke.points, QList<QPointF>({{10, 10}, c.end}));
      EXPECT_TRUE(stroke.filled);
    }
  }
  // The filled flag never marks a pen stroke.
  RecordedCanvas pen;
  // The flag is switched on for the controller, yet the pen stroke is stored unfilled. The pen
  // keeps all three points, where a shape would keep two.
  pen.canvas.toggleFilled();
  pen.drag({{1, 1}, {2, 2}, {3, 5}});
  EXPECT_FALSE(pen.canvas.content().strokes[0].filled);
  EXPECT_EQ(pen.canvas.content().strokes[0].points.size(), 3);
}

// A second finger arriving during a stroke means the user wanted to zoom, so the unfinished stroke
// is discarded and the end of the gesture stores nothing.
TEST(CanvasDrawing, SecondPointerDropsTheStrokeAndZooms) {
  RecordedCanvas r;
  r.canvas.pointerPressed(false);
  r.canvas.gestureStart({100, 100}, 1);
  r.canvas.gestureUpdate({110, 100}, 1, 1.0);
  ASSERT_TRUE(r.canvas.strokeInProgress());
  r.canvas.gestureUpdate({110, 100}, 2, 1.5);
  EXPECT_FALSE(r.canvas.strokeInProgress());
  EXPECT_DOUBLE_EQ(r.canvas.zoom(), 1.5);
  // The canvas point under the focal stays there.
  EXPECT_NEAR(r.canvas.toSurface({110, 100}).x(), 110, 1e-9);
  // The scale counts from the start of the pinch, not from the last update: 3.0 gives a zoom of 3,
  // whereas multiplying it onto 1.5 would give 4.5 and hit the ceiling.
  r.canvas.gestureUpdate({110, 100}, 2, 3.0);
  EXPECT_DOUBLE_EQ(r.canvas.zoom(), 3.0);
  r.canvas.gestureEnd();
  r.canvas.pointerReleased();
  EXPECT_TRUE(r.commits.isEmpty());
  EXPECT_TRUE(r.canvas.content().strokes.isEmpty());
}

TEST(CanvasView, WheelStepsClampAndKeepThePointUnderThePointer) {
  RecordedCanvas r;
  r.canvas.zoomAt({200, 100}, 0.9);
  EXPECT_DOUBLE_EQ(r.canvas.zoom(), 0.9);
  // The factor multiplies the current zoom, so without the reset the next step would give 0.9 *
  // 1.1 = 0.99.
  r.canvas.resetView();
  r.canvas.zoomAt({200, 100}, 1.1);
  EXPECT_DOUBLE_EQ(r.canvas.zoom(), 1.1);

  const QPointF pointer(317.25, 41.5);
  // Taken once before the loop, so an error in any step would carry on into the later checks. The
  // zoom runs from 1.1 through 1.21, 1.331, 1.198 and 1.641 to 0.821 and stays clear of both
  // limits.
  const QPointF under = r.canvas.toCanvas(pointer);
  for (double factor : {1.1, 1.1, 0.9, 1.37, 0.5}) {
    r.canvas.zoomAt(pointer, factor);
    EXPECT_NEAR(r.canvas.toSurface(under).x(), pointer.x(), 1e-9);
    EXPECT_NEAR(r.canvas.toSurface(under).y(), pointer.y(), 1e-9);
  }

  RecordedCanvas low;
  // Thirteen steps reach about 0.254 and the fourteenth would give 0.229, so the zoom stops at
  // 0.25 and the remaining steps change nothing.
  for (int i = 0; i < 40; ++i) low.canvas.zoomAt({50, 50}, 0.9);
  EXPECT_DOUBLE_EQ(low.canvas.zoom(), 0.25);
  const QPointF panAtFloor = low.canvas.pan();
  const int redraws = low.redraws;
  // The pointer is elsewhere this time. At the limit the pan must not be worked out again for the
  // new point, or the drawing would slide without zooming, and no redraw may be asked for.
  low.canvas.zoomAt({80, 10}, 0.9);
  EXPECT_EQ(low.canvas.pan(), panAtFloor);
  EXPECT_EQ(low.redraws, redraws);

  RecordedCanvas high;
  // The fourteenth step gives about 3.80 and the fifteenth would give 4.18, so the zoom is held at
  // 4.
  for (int i = 0; i < 40; ++i) high.canvas.zoomAt({50, 50}, 1.1);
  EXPECT_DOUBLE_EQ(high.canvas.zoom(), 4.0);
  const QPointF panAtCeiling = high.canvas.pan();
  high.canvas.zoomAt({80, 10}, 1.1);
  EXPECT_EQ(high.canvas.pan(), panAtCeiling);
}

TEST(CanvasView, RightDragPansInEveryModeAndNeverDraws) {
  // Mode 0 is plain drawing, 1 erasing and 2 selecting. The right button takes precedence in all
  // three.
  for (int mode = 0; mode < 3; ++mode) {
    RecordedCanvas r;
    if (mode == 1) r.canvas.toggleEraser();
    if (mode == 2) r.canvas.toggleSelect();
    // The press has to come before the gesture starts, because it is what tells the controller
    // which button is down. The gesture calls carry no button.
    r.canvas.pointerPressed(true);
    EXPECT_TRUE(r.canvas.rightButtonDown());
    r.canvas.gestureStart({10, 10}, 1);
    EXPECT_TRUE(r.canvas.panning());
    r.canvas.gestureUpdate({40, 30}, 1, 1.0);
    r.canvas.gestureEnd();
    r.canvas.pointerReleased();
    EXPECT_FALSE(r.canvas.rightButtonDown());
    EXPECT_FALSE(r.canvas.panning());
    EXPECT_EQ(r.canvas.pan(), QPointF(30, 20));
    EXPECT_TRUE(r.canvas.content().strokes.isEmpty());
    EXPECT_TRUE(r.commits.isEmpty());
  }
}

TEST(CanvasView, SelectModeLeftDragPansAndTapClearsTheSelection) {
  RecordedCanvas r;
  r.canvas.toggleSelect();
  r.canvas.selectItem(QStringLiteral("a"));
  // The pan follows the drag from (0, 0) to (15, -5) and the selection survives it. Only the
  // separate tap below clears it.
  r.drag({{0, 0}, {15, -5}});
  EXPECT_EQ(r.canvas.pan(), QPointF(15, -5));
  EXPECT_TRUE(r.canvas.content().strokes.isEmpty());
  EXPECT_EQ(r.canvas.selectedItem(), QStringLiteral("a"));
  r.canvas.tap();
  EXPECT_FALSE(r.canvas.selectedItem());
  EXPECT_TRUE(r.commits.isEmpty());
}

// Halves the zoom, then pans by (100, 50) with the right button. The scale of 1.0 in that drag is
// relative and leaves the zoom at 0.5.
TEST(CanvasView, DrawingFollowsPanAndZoom) {
  RecordedCanvas r;
  r.canvas.zoomAt({0, 0}, 0.5);
  r.canvas.pointerPressed(true);
  r.canvas.gestureStart({0, 0}, 1);
  r.canvas.gestureUpdate({100, 50}, 1, 1.0);
  r.canvas.gestureEnd();
  r.canvas.pointerReleased();
  ASSERT_NEAR(r.canvas.zoom(), 0.5, 1e-12);
  // The surface points are converted by taking off the pan and dividing by the zoom: (150 - 100) /
  // 0.5 = 100 in x and (50 - 50) / 0.5 = 0 in y.
  r.drag({{100, 50}, {150, 50}});
  ASSERT_EQ(r.canvas.content().strokes.size(), 1);
  EXPECT_EQ(r.canvas.content().strokes[0].points, QList<QPointF>({{0, 0}, {100, 0}}));
}

TEST(CanvasEraser, ReachIsTheStrokeWidthPlusFourteen) {
  const CanvasStroke dot = strokeOf(CanvasTool::pen, {{100, 100}}, 0xFF000000, false, 3);
  struct Case {
    double distance;
    bool removed;
  };
  // The dot is 3 wide, so the reach is 3 + 14 = 17, with the limit itself included. A press
  // without movement is enough to erase.
  for (const Case& c : {Case{17, true}, Case{17.01, false}}) {
    RecordedCanvas r(withStrokes({dot}).encode());
    r.canvas.toggleEraser();
    r.drag({{100 + c.distance, 100}});
    EXPECT_EQ(r.canvas.content().strokes.isEmpty(), c.removed) << c.distance;
    EXPECT_EQ(r.commits.size(), c.removed ? 1 : 0);
  }
}

TEST(CanvasEraser, OutlinesAnswerAtTheirBorderFilledShapesEverywhere) {
  // The corners are given from the far one to the near one, so the eraser has to cope with a box
  // drawn backwards.
  const QList<QPointF> box = {{400, 400}, {0, 0}};
  RecordedCanvas outline(withStrokes({strokeOf(CanvasTool::rect, box)}).encode());
  // The width of 2 gives a reach of 16. The centre is 200 from each side and a point 16.01 outside
  // the left side is just too far. The hit comes last because it removes the stroke.
  EXPECT_FALSE(outline.canvas.eraseAt({200, 200}));
  EXPECT_FALSE(outline.canvas.eraseAt({-16.01, 200}));
  EXPECT_TRUE(outline.canvas.eraseAt({-16, 200}));

  // The colour has no bearing here and is passed only to get to the filled argument.
  RecordedCanvas filled(withStrokes({strokeOf(CanvasTool::ellipse, box, 1, true)}).encode());
  EXPECT_TRUE(filled.canvas.eraseAt({200, 200}));
  EXPECT_TRUE(filled.commits.isEmpty());  // erasing alone stores nothing

  // A box lower than twice the reach answers anywhere inside.
  RecordedCanvas thin(withStrokes({strokeOf(CanvasTool::rect, {{0, 0}, {400, 20}})}).encode());
  EXPECT_TRUE(thin.canvas.eraseAt({200, 10}));

  // A long segment answers along its length, not only at its points.
  RecordedCanvas line(withStrokes({strokeOf(CanvasTool::line, {{0, 0}, {1000, 0}})}).encode());
  EXPECT_TRUE(line.canvas.eraseAt({500, 16}));
}

// Each update may remove a stroke from memory, but the store sees a single commit when the gesture
// ends, so one drag is one step for an undo in the repository.
TEST(CanvasEraser, ADragStoresOnceAtItsEndAndNothingWhenNothingGoes) {
  RecordedCanvas r(withStrokes({strokeOf(CanvasTool::pen, {{0, 0}, {0, 10}}),
                                strokeOf(CanvasTool::pen, {{100, 0}, {100, 10}}),
                                strokeOf(CanvasTool::line, {{200, 0}, {200, 10}}),
                                strokeOf(CanvasTool::pen, {{0, 500}})})
                       .encode());
  r.canvas.toggleEraser();
  r.canvas.pointerPressed(false);
  // The points pass the strokes at x 0, 100 and 200 in turn. The one at (0, 500) is far outside
  // the reach and is the one left.
  r.canvas.gestureStart({0, 5}, 1);
  r.canvas.gestureUpdate({100, 5}, 1, 1.0);
  EXPECT_TRUE(r.commits.isEmpty());
  r.canvas.gestureUpdate({200, 5}, 1, 1.0);
  r.canvas.gestureEnd();
  ASSERT_EQ(r.commits.size(), 1);
  EXPECT_EQ(r.canvas.content().strokes.size(), 1);
  // The flag decides whether the end of a drag commits. It has to be reset each time, or the next
  // drag, which hits nothing, would store as well.
  EXPECT_FALSE(r.canvas.erasedDuringDrag());

  r.drag({{800, 800}, {900, 900}});
  EXPECT_EQ(r.commits.size(), 1);
}

TEST(CanvasEyedropper, TakesTheTopmostStrokeOrJustTurnsOff) {
  // Both strokes cover the same points, so their order alone decides: the later one lies on top
  // and gives its colour.
  RecordedCanvas r(withStrokes({strokeOf(CanvasTool::pen, {{0, 0}, {50, 0}}, 0xFF111111),
                                strokeOf(CanvasTool::pen, {{0, 0}, {50, 0}}, 0xFF222222)})
                       .encode());
  r.canvas.toggleSampleColor();
  r.drag({{25, 0}});
  EXPECT_EQ(r.canvas.inkColor(), 0xFF222222);
  EXPECT_FALSE(r.canvas.sampling());
  EXPECT_EQ(r.canvas.content().strokes.size(), 2);  // the sampling press draws nothing
  EXPECT_TRUE(r.commits.isEmpty());

  // Sampling lasts for one press whether or not it hits. On bare canvas the ink colour stays as it
  // was.
  r.canvas.toggleSampleColor();
  r.drag({{500, 500}});
  EXPECT_EQ(r.canvas.inkColor(), 0xFF222222);
  EXPECT_FALSE(r.canvas.sampling());
  EXPECT_TRUE(r.commits.isEmpty());
}

// Fills in as little as the items need. Texts get the ids 0, 1 and so on, images i0, i1 and so on,
// and the images share one place and size.
CanvasContent withTextsAndImages(int texts, int images) {
  CanvasContent content;
  for (int i = 0; i < texts; ++i) content.texts.append(CanvasTextItem{.id = QString::number(i)});
  for (int i = 0; i < images; ++i) {
    content.images.append(CanvasImageItem{QStringLiteral("i%1").arg(i), {}, {10, 10}, "/p.png"});
  }
  return content;
}

TEST(CanvasItems, NextSpotCountsTextsAndImagesInCyclesOfSeven) {
  EXPECT_EQ(nextItemSpot(CanvasContent{}), QPointF(24, 24));
  // Five items move the spot five steps: 24 + 5 * 26 = 154 across and 24 + 5 * 22 = 134 down. With
  // seven items the count starts over at (24, 24).
  EXPECT_EQ(nextItemSpot(withTextsAndImages(3, 2)), QPointF(154, 134));
  EXPECT_EQ(nextItemSpot(withTextsAndImages(4, 3)), QPointF(24, 24));
  CanvasContent media;
  media.videos.append(CanvasVideoItem{.id = "v"});
  media.audios.append(CanvasAudioItem{.id = "a"});
  EXPECT_EQ(nextItemSpot(media), QPointF(24, 24));
}

TEST(CanvasItems, APickPlacesFilesStepwiseSelectsTheLastAndStoresOnce) {
  RecordedCanvas r;
  // Erasing is switched on first so that the pick has something to end: a new item is selected,
  // and that calls for select mode.
  r.canvas.toggleEraser();
  r.canvas.addPickedFiles(CanvasMediaKind::image, {"/a.png", "", "/b.png", "/c.png"});
  const QList<CanvasImageItem>& images = r.canvas.content().images;
  ASSERT_EQ(images.size(), 3);
  EXPECT_EQ(images[0].position, QPointF(24, 24));
  EXPECT_EQ(images[1].position, QPointF(46, 46));  // the empty path left no gap
  EXPECT_EQ(images[2].position, QPointF(68, 68));
  EXPECT_EQ(images[2].size, QSizeF(160, 120));
  EXPECT_EQ(images[1].path, "/b.png");
  EXPECT_EQ(r.canvas.selectedItem(), images[2].id);
  EXPECT_TRUE(r.canvas.selectMode());
  EXPECT_FALSE(r.canvas.erasing());
  EXPECT_EQ(r.commits.size(), 1);

  // A cancelled pick and one with nothing but an empty path add no item, so the commit count stays
  // at one.
  r.canvas.addPickedFiles(CanvasMediaKind::image, {});
  r.canvas.addPickedFiles(CanvasMediaKind::audio, {""});
  EXPECT_EQ(r.commits.size(), 1);

  RecordedCanvas media;
  media.canvas.addPickedFiles(CanvasMediaKind::video, {"/v1.mp4"});
  // Videos and audios do not count towards the next spot, so the second video lands exactly on the
  // first. Each pick stores once, three in all.
  media.canvas.addPickedFiles(CanvasMediaKind::video, {"/v2.mp4"});
  media.canvas.addPickedFiles(CanvasMediaKind::audio, {"/s.m4a"});
  const CanvasContent& c = media.canvas.content();
  EXPECT_EQ(c.videos[0].position, QPointF(24, 24));
  EXPECT_EQ(c.videos[1].position, QPointF(24, 24));
  EXPECT_EQ(c.videos[1].size, QSizeF(240, 160));
  EXPECT_FALSE(c.videos[1].muted);
  EXPECT_EQ(c.audios[0].size, QSizeF(220, 64));
  EXPECT_EQ(media.commits.size(), 3);
}

TEST(CanvasItems, ANewTextWaitsForItsFirstChange) {
  RecordedCanvas r;
  r.canvas.setInkColor(0xFF34D399);
  r.canvas.toggleEraser();
  r.canvas.addText();
  ASSERT_EQ(r.canvas.content().texts.size(), 1);
  // Copied, because the note's id is still needed after the list has changed.
  const CanvasTextItem text = r.canvas.content().texts[0];
  EXPECT_EQ(text.position, QPointF(24, 24));
  EXPECT_EQ(text.color, 0xFF34D399);
  EXPECT_EQ(text.fontSize, 15);
  EXPECT_EQ(r.canvas.selectedItem(), text.id);
  EXPECT_TRUE(r.canvas.selectMode());
  EXPECT_FALSE(r.canvas.erasing());
  EXPECT_TRUE(r.commits.isEmpty());

  const int redraws = r.redraws;
  // Typing stores the text but asks for no redraw.
  r.canvas.changeText(text.id, QStringLiteral("Hello"));
  EXPECT_EQ(r.redraws, redraws);  // the note shows its text already
  ASSERT_EQ(r.commits.size(), 1);
  EXPECT_TRUE(r.commits[0]->contains("Hello"));

  // An emptied note that loses the focus is removed and the canvas stored.
  r.canvas.deleteText(text.id);
  EXPECT_TRUE(r.canvas.content().texts.isEmpty());
  // The note was the only content, so removing it leaves an empty canvas, stored as none.
  EXPECT_FALSE(r.commits.last().has_value());
}

// The video gets distinct values in fields the calls below do not touch, so a replacement built
// from defaults would show up as a lost path, mute flag or loop range.
TEST(CanvasItems, ReplacementsKeepEveryOtherField) {
  CanvasContent content;
  CanvasVideoItem video;
  video.id = "v";
  video.position = {1, 2};
  video.size = {30, 40};
  video.path = "/v.mp4";
  video.muted = true;
  video.loopStartMs = 100;
  video.loopEndMs = 900;
  content.videos = {video};
  content.audios = {CanvasAudioItem{"a", {0, 0}, {220, 64}, "/a.m4a", 50}};
  RecordedCanvas r(content.encode());

  r.canvas.moveVideo("v", {7, 8});
  r.canvas.resizeVideo("v", {60, 70});
  // Counted after the move and the resize. The two playback positions that follow are stored
  // without a redraw, and with the earlier calls that makes four commits.
  const int redraws = r.redraws;
  r.canvas.updateVideoPosition("v", 1234);
  r.canvas.updateAudioPosition("a", 99);
  EXPECT_EQ(r.redraws, redraws);
  const CanvasVideoItem& moved = r.canvas.content().videos[0];
  EXPECT_EQ(moved.position, QPointF(7, 8));
  EXPECT_EQ(moved.size, QSizeF(60, 70));
  EXPECT_EQ(moved.positionMs, 1234);
  EXPECT_TRUE(moved.muted);
  EXPECT_EQ(moved.loopStartMs, 100);
  EXPECT_EQ(moved.loopEndMs, 900);
  EXPECT_EQ(moved.path, "/v.mp4");
  EXPECT_EQ(r.canvas.content().audios[0].positionMs, 99);
  EXPECT_EQ(r.commits.size(), 4);
}

TEST(CanvasItems, BringToFrontAndDelete) {
  RecordedCanvas r(withTextsAndImages(0, 3).encode());
  r.canvas.toggleSelect();
  r.canvas.selectItem(QStringLiteral("i0"));
  // List order is stacking order, so the front is the end of the list and the other images keep
  // their sequence.
  r.canvas.bringImageToFront(QStringLiteral("i0"));
  QStringList order;
  for (const auto& image : r.canvas.content().images) order.append(image.id);
  EXPECT_EQ(order, QStringList({"i1", "i2", "i0"}));

  const QString before = encoded(r.canvas.content());
  r.canvas.bringImageToFront(QStringLiteral("i0"));  // on top already: stored unchanged
  ASSERT_EQ(r.commits.size(), 2);
  EXPECT_EQ(r.commits[1], before);

  r.canvas.deleteImage(QStringLiteral("i0"));
  EXPECT_EQ(r.canvas.content().images.size(), 2);
  EXPECT_EQ(r.canvas.selectedItem(), QStringLiteral("i0"));  // deleting leaves the selection
  EXPECT_EQ(r.commits.size(), 3);
}

TEST(CanvasArtboards, AddTurnAndRemoveTheLast) {
  RecordedCanvas r;
  // With no artboard to act on, both calls return without a commit.
  r.canvas.rotateLastArtboard();
  r.canvas.removeLastArtboard();
  EXPECT_TRUE(r.commits.isEmpty());

  r.canvas.addArtboard();
  // Turned before the second one is added, so the second is placed below a landscape board. With
  // the removal at the end this makes four commits: add, turn, add, remove.
  r.canvas.rotateLastArtboard();
  r.canvas.addArtboard();
  const QList<Artboard>& artboards = r.canvas.content().artboards;
  ASSERT_EQ(artboards.size(), 2);
  EXPECT_TRUE(artboards[0].landscape);
  EXPECT_EQ(artboards[0].position, QPointF(0, 0));
  EXPECT_NEAR(artboards[1].position.y(), 643.28, 1e-9);
  EXPECT_FALSE(artboards[1].landscape);
  EXPECT_TRUE(artboards[1].name.isEmpty());
  EXPECT_NE(artboards[0].id, artboards[1].id);
  r.canvas.removeLastArtboard();
  EXPECT_EQ(r.canvas.content().artboards.size(), 1);
  EXPECT_EQ(r.commits.size(), 4);
}

TEST(CanvasBackground, PaperBackgroundAndFrame) {
  RecordedCanvas r;
  r.canvas.setBackground(0xFF203040);
  EXPECT_EQ(r.canvas.content().backgroundColor, 0xFF203040u);
  // Without the colour nothing is left on the canvas, so the commit is none and not a document
  // without a colour.
  r.canvas.setBackground(std::nullopt);
  EXPECT_FALSE(r.commits.last().has_value());

  r.canvas.togglePaper();
  EXPECT_EQ(r.canvas.content().paper, CanvasPaper::ruled);
  r.canvas.togglePaper();
  EXPECT_EQ(r.canvas.content().paper, CanvasPaper::plain);

  // Hiding must change its own flag and keep the crop. The four crop numbers are edges, not a
  // size: (1, 2) is the upper left corner and (30, 40) the lower right.
  RecordedCanvas cropped(
      CanvasContent{}.copyWith({.frame = ContentFrame{CropRect{1, 2, 30, 40}, false}}).encode());
  cropped.canvas.toggleHiddenFromPdf();
  EXPECT_TRUE(cropped.canvas.content().frame.hidden);
  ASSERT_TRUE(cropped.canvas.content().frame.crop);
  EXPECT_EQ(cropped.canvas.content().frame.crop->toRectF(), QRectF(QPointF(1, 2), QPointF(30, 40)));
  EXPECT_EQ(cropped.commits.size(), 1);
}

TEST(CanvasBounds, PreviewRectangle) {
  const CanvasContent pen = withStrokes({strokeOf(CanvasTool::pen, {{10, 10}, {20, 30}})});
  // The points span (10, 10) to (20, 30), and the rectangle reaches 13 further on each side.
  EXPECT_EQ(boundsFor(pen), QRectF(QPointF(-3, -3), QPointF(33, 43)));

  CanvasContent mixed = pen;
  mixed.texts.append(CanvasTextItem{.id = "t", .position = {100, 100}});
  mixed.images.append(CanvasImageItem{"i", {-50, 0}, {10, 10}, "/i.png"});
  // The image sets the upper left corner: -50 - 12 = -62 and 0 - 12 = -12. The text sets the
  // other, counted as 120 by 40: 100 + 120 + 12 = 232 and 100 + 40 + 12 = 152.
  EXPECT_EQ(boundsFor(mixed), QRectF(QPointF(-62, -12), QPointF(232, 152)));

  CanvasContent mediaOnly;
  mediaOnly.videos.append(CanvasVideoItem{.id = "v", .position = {500, 500}, .size = {10, 10}});
  mediaOnly.artboards.append(Artboard{.id = "a"});
  // Videos and artboards add nothing to the bounds, so a canvas holding only these gets an empty
  // rectangle at the origin.
  EXPECT_TRUE(boundsFor(mediaOnly).isEmpty());
  EXPECT_EQ(boundsFor(mediaOnly).topLeft(), QPointF(0, 0));

  // A crop replaces the computed bounds outright, with no margin added. Without one the preview
  // falls back to the bounds.
  CanvasContent cropped = pen.copyWith({.frame = ContentFrame{CropRect{5, 6, 7, 8}, false}});
  EXPECT_EQ(previewRectFor(cropped), QRectF(QPointF(5, 6), QPointF(7, 8)));
  EXPECT_EQ(previewRectFor(pen), boundsFor(pen));
}

}  // namespace
}  // namespace nolvex
