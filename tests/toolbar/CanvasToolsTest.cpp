/*
 * Drives the canvas tool row by handing it a controller whose callbacks write into calls_, then
 * clicking, hovering or dragging and comparing what was recorded. A test fills in a handle, show()
 * builds a fresh row from it, and buttons are looked up by tooltip, which also checks the wording
 * for that state. Popovers and sheets opened from the row are searched for under the window, and
 * events are drained so that opening and closing have finished. The fade test steps frames by
 * hand, and the last test goes through the real toolbar and the published cell instead of a row
 * built directly.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QSlider>
#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <chrono>

#include "PointerInput.h"
#include "RowLookup.h"
#include "core/cells/Container.h"
#include "core/motion/MotionCells.h"
#include "state/shell/HomeSurfaceCells.h"
#include "state/toolbar/ToolbarHandleCells.h"
#include "support/AppFixture.h"
#include "theme/ThemeColors.h"
#include "widgets/board/BoardColourSheet.h"
#include "widgets/common/ColorWheel.h"
#include "widgets/common/dialog/DialogLayer.h"
#include "widgets/common/toolbar/AbovePopover.h"
#include "widgets/common/toolbar/ToolbarDivider.h"
#include "widgets/toolbar/CanvasTools.h"
#include "widgets/toolbar/InkColor.h"
#include "widgets/toolbar/InkSize.h"
#include "widgets/toolbar/StepperTool.h"
#include "widgets/toolbar/TimelineToolbar.h"

namespace nolvex {
namespace {

using testing::drainEvents;
using testing::toolTipped;

constexpr QRgb kInkBlue = 0xFF3B82F6;
constexpr QRgb kInkRed = 0xFFEF4444;

// What the row asked of the canvas.
struct CanvasCalls {
  // Names in the order the callbacks ran, as given to log() in handle(); callbacks that take a
  // value go to the lists below.
  QStringList actions;
  std::vector<CanvasTool> tools;
  std::vector<double> widths;
  std::vector<QRgb> inks;
  // The number of entries is the number of calls; a nullopt entry is a call that asked for the
  // background to be cleared.
  std::vector<std::optional<QRgb>> backgrounds;
};

class CanvasToolsTest : public testing::AppFixture {
 protected:
  CanvasToolsTest() {
    window_.resize(1360, 700);
    window_.show();
  }
  // The row goes while window_ is still alive and takes itself off the window's child list, so the
  // window does not delete it a second time.
  ~CanvasToolsTest() override { delete row_; }

  // A handle with all its callbacks wired to calls_ and a palette of three colours with blue as
  // the ink. Fields not set here keep the controller's defaults, so tests set just the state they
  // are about.
  CanvasToolbarController handle() {
    CanvasToolbarController h;
    h.owner = owner_;
    h.palette = {kInkBlue, kInkRed, 0xFF22C55E};
    h.inkColour = kInkBlue;
    // Returns a closure that keeps the bare pointer, which stays valid because the names passed in
    // are string literals.
    auto log = [this](const char* name) { return [this, name] { calls_.actions << name; }; };
    h.resetIdleTimer = log("resetIdleTimer");
    h.toggleSelect = log("toggleSelect");
    h.toggleErase = log("toggleErase");
    h.toggleFilled = log("toggleFilled");
    h.toggleSampleColor = log("toggleSampleColor");
    h.addText = log("addText");
    h.addImages = log("addImages");
    h.addVideo = log("addVideo");
    h.addAudio = log("addAudio");
    h.togglePaper = log("togglePaper");
    h.addArtboard = log("addArtboard");
    h.rotateLastArtboard = log("rotateLastArtboard");
    h.removeLastArtboard = log("removeLastArtboard");
    h.undoStroke = log("undoStroke");
    h.clearAll = log("clearAll");
    h.done = log("done");
    h.setTool = [this](CanvasTool t) { calls_.tools.push_back(t); };
    h.setStrokeWidth = [this](double w) { calls_.widths.push_back(w); };
    h.setInkColour = [this](QRgb c) { calls_.inks.push_back(c); };
    h.setBackground = [this](std::optional<QRgb> c) { calls_.backgrounds.push_back(c); };
    return h;
  }
  // Replaces the row, so pointers got from tool(), artboardCount() or an earlier show() dangle
  // after this call. On the first call row_ is null and the delete does nothing.
  CanvasTools& show(const CanvasToolbarController& h) {
    delete row_;
    row_ = new CanvasTools(container(), h, &window_);
    row_->move(0, 620);
    row_->show();
    drainEvents();
    return *row_;
  }
  // Null when no button carries that tooltip, which the tests use to check that an entry is
  // absent. The text is read as UTF-8 because the eyedropper's tooltip contains a long dash.
  ToolIcon* tool(const char* tooltip) { return toolTipped(*row_, QString::fromUtf8(tooltip)); }
  QLabel* artboardCount() { return row_->findChild<QLabel*>("CanvasArtboardCount"); }
  // Clicks the ink button of the current row, so show() must have run. The popover is looked for
  // under the window rather than the row.
  InkColorPopover* openInk() {
    row_->findChild<InkColorButton*>()->click();
    drainEvents();
    return window_.findChild<InkColorPopover*>();
  }

  OwnerToken owner_ = OwnerToken::make();
  CanvasCalls calls_;
  QWidget window_;
  // Null until the first show(), then the row built last.
  CanvasTools* row_ = nullptr;
};

TEST_F(CanvasToolsTest, TheRowHoldsItsEntriesInOrderWithSevenDividers) {
  // This state brings out the conditional entries: artboards give Turn, Drop Page and the count,
  // the box tool gives the fill switch, and the two flags enable Undo and Clear, since a disabled
  // button ignores click().
  CanvasToolbarController h = handle();
  h.artboards = 2;
  h.tool = CanvasTool::rect;
  h.canUndo = true;
  h.canClear = true;
  show(h);
  const QStringList expected{"Select", "Page", "Turn", "Drop Page", "Draw", "Line", "Arrow", "Box",
                             "Circle", "Erase", "Outline",
                             QString::fromUtf8("Eyedropper — pick up a stroke's colour"), "Text",
                             "Image", "Video", "Audio", "Ruled", "Canvas background", "Thinner",
                             "Thicker", "Undo", "Clear", "Done"};
  EXPECT_EQ(testing::toolTipsOf(*row_), expected);
  EXPECT_EQ(row_->findChildren<ToolbarDivider*>().size(), 7);
  ASSERT_TRUE(artboardCount());
  EXPECT_EQ(artboardCount()->text(), "2");
  // The tips are clicked in row order, so the recorded names must come out in that same order.
  // click() moves no pointer, which is why resetIdleTimer is missing from the expected list.
  for (const char* tip : {"Select", "Page", "Turn", "Drop Page", "Erase", "Outline",
                          "Eyedropper — pick up a stroke's colour", "Text", "Image", "Video", "Audio",
                          "Ruled", "Undo", "Clear", "Done"}) {
    tool(tip)->click();
  }
  EXPECT_EQ(calls_.actions,
            QStringList({"toggleSelect", "addArtboard", "rotateLastArtboard", "removeLastArtboard",
                         "toggleErase", "toggleFilled", "toggleSampleColor", "addText", "addImages",
                         "addVideo", "addAudio", "togglePaper", "undoStroke", "clearAll", "done"}));
  // A drawing tool reports through setTool with its value, so it shows up in tools and not among
  // the actions.
  tool("Arrow")->click();
  EXPECT_EQ(calls_.tools, std::vector<CanvasTool>{CanvasTool::arrow});
}

TEST_F(CanvasToolsTest, DrawingToolsTheEraserAndTheFillSwitch) {
  struct Case {
    CanvasTool tool;
    const char* tooltip;
    bool fillSwitch;
  };
  const std::vector<Case> cases{{CanvasTool::pen, "Draw", false},   {CanvasTool::line, "Line", false},
                                {CanvasTool::arrow, "Arrow", false}, {CanvasTool::rect, "Box", true},
                                {CanvasTool::ellipse, "Circle", true}};
  for (const Case& c : cases) {
    CanvasToolbarController h = handle();
    h.tool = c.tool;
    h.filled = true;
    show(h);
    EXPECT_TRUE(tool(c.tooltip)->options().active) << c.tooltip;
    // The switch is named after the current fill, so with filled set it is found as "Filled", and
    // for pen, line and arrow that lookup must give null.
    EXPECT_EQ(tool("Filled") != nullptr, c.fillSwitch) << c.tooltip;
    if (c.fillSwitch) {
      EXPECT_TRUE(tool("Filled")->options().active);
    }
    // The handle still names a drawing tool, yet while erasing the highlight belongs to Erase
    // alone; a row that looked at the tool without the erasing flag would light two buttons.
    h.erasing = true;
    show(h);
    for (const char* each : {"Draw", "Line", "Arrow", "Box", "Circle"}) {
      EXPECT_FALSE(tool(each)->options().active) << c.tooltip << " erasing: " << each;
    }
    EXPECT_TRUE(tool("Erase")->options().active);
  }
  // Left at its default, the fill is off: the same switch now reads "Outline" and is not
  // highlighted.
  CanvasToolbarController outline = handle();
  outline.tool = CanvasTool::ellipse;
  show(outline);
  ASSERT_TRUE(tool("Outline"));
  EXPECT_FALSE(tool("Outline")->options().active);
}

TEST_F(CanvasToolsTest, ArtboardsEyedropperAndPaperSayWhatTheyDo) {
  // The default handle has no artboards, so there is nothing to turn, drop or count and just the
  // Page button remains.
  show(handle());
  EXPECT_TRUE(tool("Page"));
  EXPECT_FALSE(tool("Turn"));
  EXPECT_FALSE(tool("Drop Page"));
  EXPECT_FALSE(artboardCount());
  EXPECT_FALSE(tool("Ruled")->options().active);

  // Both tooltips change with the state: an active eyedropper tells the user what to click, and on
  // ruled paper the button offers "Plain". Looking for the old texts here would find nothing.
  CanvasToolbarController h = handle();
  h.sampling = true;
  h.ruled = true;
  show(h);
  ASSERT_TRUE(tool("Click a stroke to pick up its colour"));
  EXPECT_TRUE(tool("Click a stroke to pick up its colour")->options().active);
  ASSERT_TRUE(tool("Plain"));
  EXPECT_TRUE(tool("Plain")->options().active);
}

TEST_F(CanvasToolsTest, UndoNeedsAStrokeAndClearAnything) {
  struct Case {
    const char* name;
    bool canUndo;
    bool canClear;
  };
  // The middle case keeps the two flags apart: with text or images but no strokes there is
  // something to clear and nothing to undo.
  for (const Case& c : std::vector<Case>{{"empty", false, false},
                                         {"only text or images", false, true},
                                         {"with strokes", true, true}}) {
    CanvasToolbarController h = handle();
    h.canUndo = c.canUndo;
    h.canClear = c.canClear;
    show(h);
    EXPECT_EQ(tool("Undo")->isEnabled(), c.canUndo) << c.name;
    EXPECT_EQ(tool("Clear")->isEnabled(), c.canClear) << c.name;
  }
}

TEST_F(CanvasToolsTest, BrushSizeRoundsAndClampsTheWidth) {
  struct Case {
    double width;
    int size;
  };
  // Halves round up, so 2.4 gives 2 and 2.5 gives 3, and the result is held within 1 to 9: 0.4
  // would round to 0 and becomes 1. For 1e300 the limit has to apply before the conversion to int,
  // because converting a double outside the range of int is undefined in C++.
  for (Case c : std::vector<Case>{{0.4, 1}, {2.4, 2}, {2.5, 3}, {12, 9}, {-3, 1}, {1e300, 9}}) {
    EXPECT_EQ(InkSizeStepper::sizeOf(c.width), c.size) << c.width;
  }
  CanvasToolbarController h = handle();
  // A width beyond the range shows as 9 with plus disabled, and minus counts from the shown size:
  // the canvas is asked for 8, not for 11.
  h.strokeWidth = 12;
  show(h);
  auto* stepper = row_->findChild<InkSizeStepper*>()->stepper();
  EXPECT_EQ(stepper->value(), 9);
  EXPECT_FALSE(stepper->plusButton()->isEnabled());
  EXPECT_EQ(stepper->number()->toolTip(), QString::fromUtf8("Brush size — hold to slide"));
  stepper->minusButton()->click();
  EXPECT_EQ(calls_.widths, std::vector<double>{8.0});
}

TEST_F(CanvasToolsTest, HoldingTheSizeOpensASliderThatReportsDuringTheDrag) {
  show(handle());
  QWidget* number = row_->findChild<InkSizeStepper*>()->stepper()->number();
  testing::press(number, QPoint(3, 3));
  // The slider opens on a hold, some time after the press, so the test polls for it and lets go
  // afterwards.
  ASSERT_TRUE(testing::waitUntil([&] { return window_.findChild<InkSizeSlider*>() != nullptr; }));
  testing::release(number, QPoint(3, 3));
  auto* slider = window_.findChild<InkSizeSlider*>();
  // handle() sets no stroke width, so this size comes from the controller's default.
  EXPECT_EQ(slider->size(), 2);
  EXPECT_EQ(slider->preview()->diameter(), 5);
  EXPECT_EQ(slider->slider()->orientation(), Qt::Vertical);
  EXPECT_EQ(slider->slider()->minimum(), 1);
  EXPECT_EQ(slider->slider()->maximum(), 9);
  // The slider sits two levels below the popover, inside a content widget, hence the two parent
  // steps; the cast gives null if that nesting changes.
  AbovePopover* popover = qobject_cast<AbovePopover*>(slider->parentWidget()->parentWidget());
  ASSERT_TRUE(popover);
  EXPECT_EQ(popover->estimatedHeight(), 196);
  // With the slider marked as held down, Qt treats the position changes as a drag. Each of the two
  // moves must reach the canvas at once, so 5 and 7 are both recorded before the slider is let go.
  slider->slider()->setSliderDown(true);
  slider->slider()->setSliderPosition(5);
  slider->slider()->setSliderPosition(7);
  EXPECT_EQ(calls_.widths, (std::vector<double>{5.0, 7.0}));
  EXPECT_EQ(slider->size(), 7);
  // The preview dot grows with the size: 5 across at size 2 and 10 across at size 7.
  EXPECT_EQ(slider->preview()->diameter(), 10);
  EXPECT_EQ(slider->number()->text(), "7");
  slider->slider()->setSliderDown(false);
}

TEST_F(CanvasToolsTest, TheInkButtonAndItsPopover) {
  CanvasToolbarController h = handle();
  // While erasing, the dot takes the theme's muted text colour instead of the ink; the end of this
  // test shows the blue again on a row that is not erasing.
  h.erasing = true;
  show(h);
  EXPECT_EQ(row_->findChild<InkColorButton*>()->dotColour(),
            container().read(themeColorsProvider).state().textMuted);
  EXPECT_EQ(row_->findChild<InkColorButton*>()->toolTip(), "Ink colour");
  InkColorPopover* popover = openInk();
  ASSERT_TRUE(popover);
  // Becomes null by itself when the popover is deleted, which is how the test tells an open
  // popover from a closed one.
  QPointer<AbovePopover> holder = qobject_cast<AbovePopover*>(popover->parentWidget()->parentWidget());
  ASSERT_TRUE(holder);
  EXPECT_EQ(holder->estimatedHeight(), 264);
  EXPECT_EQ(popover->wheel()->side(), 168);
  ASSERT_EQ(popover->swatches().size(), 3u);
  // Blue is the handle's ink colour and the first of the three palette entries, so the ring starts
  // there.
  EXPECT_TRUE(popover->swatches()[0]->isRinged());
  EXPECT_FALSE(popover->swatches()[1]->isRinged());

  // The callback merely records the red and no new handle is published, so the ring and the wheel
  // move through the popover's own state. The popover also has to stay open after a pick.
  popover->swatches()[1]->click();
  drainEvents();
  EXPECT_EQ(calls_.inks, std::vector<QRgb>{kInkRed});
  EXPECT_FALSE(popover->swatches()[0]->isRinged());
  EXPECT_TRUE(popover->swatches()[1]->isRinged());
  EXPECT_EQ(popover->wheel()->hsv(), WheelHsv::of(kInkRed));
  ASSERT_TRUE(holder);
  // A colour off the palette rings nothing; the same red at another alpha is another colour.
  popover->set(0x80EF4444);
  for (InkSwatch* swatch : popover->swatches()) EXPECT_FALSE(swatch->isRinged());
  // A press far from the popover's content, sent to the popover widget itself, closes it.
  testing::press(holder, QPoint(1300, 20));
  drainEvents();
  EXPECT_FALSE(holder);

  show(handle());
  EXPECT_EQ(row_->findChild<InkColorButton*>()->dotColour(), kInkBlue);
}

TEST_F(CanvasToolsTest, ThePopoverOfACanvasThatIsGoneDoesNothing) {
  auto editor = std::make_unique<QObject>();
  // guardedBy ties the callbacks to the editor's lifetime; the popover opened next works with
  // these guarded callbacks.
  show(handle().guardedBy(editor.get()));
  InkColorPopover* popover = openInk();
  ASSERT_TRUE(popover);
  // The editor goes while its popover is still open, so both the swatch and the wheel can still be
  // used and neither may reach calls_.
  editor.reset();
  popover->swatches()[1]->click();
  testing::tap(popover->wheel(), popover->wheel()->discRect().center());
  drainEvents();
  EXPECT_TRUE(calls_.inks.empty());
}

TEST_F(CanvasToolsTest, BackgroundSheetAnswersClearSetOrKeep) {
  struct Case {
    const char* name;
    std::function<void(BoardColourSheet*)> act;
    std::vector<std::optional<QRgb>> calls;
  };
  // {std::nullopt} expects one call that clears the background, while {} expects no call at all.
  // The none swatch is last, so the one before it is the eighth studio tone, kStudioTones[7].
  const std::vector<Case> cases{
      {"the reset swatch", [](BoardColourSheet* s) { s->swatches().back()->click(); }, {std::nullopt}},
      {"a tone", [](BoardColourSheet* s) { s->swatches()[s->swatches().size() - 2]->click(); },
       {kStudioTones[7]}},
      {"Cancel", [](BoardColourSheet* s) { s->cancelButton()->click(); }, {}},
      {"dismissed", [](BoardColourSheet* s) { DialogLayer::of(s)->dismiss(); }, {}},
  };
  for (const Case& c : cases) {
    calls_.backgrounds.clear();
    CanvasToolbarController h = handle();
    // The first studio tone is the current background, so the sheet must mark the swatch that
    // directly follows the theme colours.
    h.background = kStudioTones[0];
    show(h);
    tool("Canvas background")->click();
    drainEvents();
    auto* sheet = window_.findChild<BoardColourSheet*>();
    ASSERT_TRUE(sheet) << c.name;
    EXPECT_EQ(sheet->findChild<QLabel*>("BoardColourSheetTitle")->text(), "Canvas background");
    EXPECT_TRUE(sheet->swatches()[container().read(themeColorsProvider).state().taskColors.size()]
                    ->isSelected());
    c.act(sheet);
    drainEvents();
    EXPECT_EQ(calls_.backgrounds, c.calls) << c.name;
    // Also needed by the next round, whose findChild would otherwise be able to return this sheet.
    EXPECT_FALSE(window_.findChild<BoardColourSheet*>()) << c.name;
  }
}

TEST_F(CanvasToolsTest, AnIdleRowFadesOutSwallowsPressesAndWakesOnMovement) {
  // Without motion the opacity would jump and the values part of the way through could not be
  // seen.
  container().set(motionEnabledProvider, true);
  show(handle());
  EXPECT_DOUBLE_EQ(row_->opacity(), 1.0);
  CanvasToolbarController idle = handle();
  idle.idle = true;
  // The handle goes to the existing row, because the fade has to start from the opacity that row
  // already has; show() would build a new one.
  row_->setHandle(idle);
  // After 100 ms the fade is still under way, and the 120 ms below bring the total to 220, past
  // its end.
  frames().run(std::chrono::milliseconds(100));
  EXPECT_GT(row_->opacity(), 0.0);
  EXPECT_LT(row_->opacity(), 1.0);
  frames().run(std::chrono::milliseconds(120));
  EXPECT_DOUBLE_EQ(row_->opacity(), 0.0);

  ToolIcon* done = tool("Done");
  // The row is fully transparent but still there, so it has to take the press without running the
  // button's action.
  testing::tap(done, QPoint(4, 4));
  drainEvents();
  EXPECT_FALSE(calls_.actions.contains("done"));
  // Each movement tells the canvas once, over a button or between them.
  const auto woken = calls_.actions.count("resetIdleTimer");
  testing::hover(done, QPoint(5, 5));
  testing::hover(row_, QPoint(1, 1));
  EXPECT_EQ(calls_.actions.count("resetIdleTimer"), woken + 2);

  // The canvas wakes and republishes: the row comes back over 200 ms.
  row_->setHandle(handle());
  frames().run(std::chrono::milliseconds(220));
  EXPECT_DOUBLE_EQ(row_->opacity(), 1.0);
  testing::tap(tool("Done"), QPoint(4, 4));
  EXPECT_TRUE(calls_.actions.contains("done"));

  // With motion off the fade is a jump.
  container().set(motionEnabledProvider, false);
  // No frames are run between this call and the check, so any animation, however short, would fail
  // it.
  row_->setHandle(idle);
  EXPECT_DOUBLE_EQ(row_->opacity(), 0.0);
}

// Through the toolbar: the row for the open canvas, without the trailing cluster but with the
// toolbar's own undo and redo, following the canvas as it republishes.
TEST_F(CanvasToolsTest, TheToolbarShowsTheRowForTheOpenCanvas) {
  QWidget strip;
  auto* layout = new QVBoxLayout(&strip);
  auto* toolbar = new TimelineToolbar(container());
  layout->addWidget(toolbar);
  strip.resize(1360, 60);
  strip.show();
  // Stands in for the canvas editor that owns the handle, and has to outlive both publishes
  // because the callbacks are tied to it.
  QObject editor;
  container().set(openCanvasProvider, std::optional<OpenCanvas>(OpenCanvas{QStringLiteral("t1"), 1}));
  CanvasToolbarController h = handle();
  publishHandle(container(), canvasToolbarProvider, &editor, h);
  drainEvents();
  auto* row = qobject_cast<CanvasTools*>(toolbar->rowWidget());
  ASSERT_TRUE(row);
  EXPECT_FALSE(toolbar->trailingCluster()->isVisibleTo(toolbar));
  EXPECT_TRUE(toolbar->undoButton()->isVisibleTo(toolbar));
  EXPECT_TRUE(toolbar->redoButton()->isVisibleTo(toolbar));
  // The same editor and the same owner publish again with one field changed, as an open canvas
  // does when its state moves on.
  h.artboards = 3;
  publishHandle(container(), canvasToolbarProvider, &editor, h);
  drainEvents();
  // The row must be updated in place: if the toolbar built a new one, the pointer used on the next
  // line could dangle.
  EXPECT_EQ(toolbar->rowWidget(), row);
  EXPECT_EQ(row->findChild<QLabel*>("CanvasArtboardCount")->text(), "3");
}

}  // namespace
}  // namespace nolvex
