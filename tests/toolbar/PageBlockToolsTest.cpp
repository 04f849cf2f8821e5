/*
 * Checks which tools the page block row shows for a handle, when they are enabled, and what each
 * click sends back. Builders make handles whose callbacks write into one shared BlockCalls, and
 * show() replaces the row with one for the given handle. Clicks do not change the handle, so
 * several clicks on one row all start from the same value unless a test shows the result again.
 * The last test publishes a handle through the container instead and watches the whole toolbar
 * take it up and let it go.
 */
#include <gtest/gtest.h>

#include <QVBoxLayout>
#include <set>

#include "RowLookup.h"
#include "core/cells/Container.h"
#include "state/toolbar/ToolbarHandleCells.h"
#include "support/AppFixture.h"
#include "theme/ThemeColors.h"
#include "widgets/toolbar/ChartSource.h"
#include "widgets/toolbar/FrameArrangeTools.h"
#include "widgets/toolbar/FrameFill.h"
#include "widgets/toolbar/ImageTools.h"
#include "widgets/toolbar/PageBlockTools.h"
#include "widgets/toolbar/QuestionTypeChoice.h"
#include "widgets/toolbar/StepperTool.h"
#include "widgets/toolbar/TableSort.h"
#include "widgets/toolbar/TimelineToolbar.h"
#include "widgets/toolbar/ToolbarPill.h"

namespace nolvex {
namespace {

using testing::drainEvents;
using testing::toolTipped;

// What the row asked of the editor.
struct BlockCalls {
  // Callbacks without a value, by name and in the order they arrived, so one comparison checks
  // both what was called and when.
  QStringList actions;
  std::vector<double> spaces;
  std::vector<PageImage> images;
  std::vector<PageFrame> frames;
};

class PageBlockToolsTest : public testing::AppFixture {
 protected:
  // A block in the middle of a page, with every action every block has.
  PageBlockToolbarController handleFor(PageBlockKind kind) {
    PageBlockToolbarController h;
    h.owner = OwnerToken::make();
    h.kind = kind;
    h.canMoveUp = true;
    h.canMoveDown = true;
    // Builds a callback that records a name. It keeps the bare pointer, so pass string literals,
    // and it captures the fixture, so a handle must not be used after its test.
    auto log = [this](const char* name) { return [this, name] { calls_.actions << name; }; };
    h.moveUp = log("moveUp");
    h.moveDown = log("moveDown");
    h.toggleHidden = log("toggleHidden");
    h.deleteBlock = log("deleteBlock");
    h.duplicateBlock = log("duplicateBlock");
    h.deselect = log("deselect");
    h.wrapInGroup = log("wrapInGroup");
    return h;
  }
  // Sets the value together with its action, because the stepper is shown only when the handle has
  // both. The image and group builders below do the same for their tools.
  PageBlockToolbarController spacer(double space) {
    PageBlockToolbarController h = handleFor(PageBlockKind::spacer);
    h.space = space;
    h.setSpace = [this](double v) { calls_.spaces.push_back(v); };
    return h;
  }
  PageBlockToolbarController image(double height) {
    PageBlockToolbarController h = handleFor(PageBlockKind::image);
    h.image = PageImage{QStringLiteral("/pictures/a.png"), PageImageFit::contain, height};
    h.setImage = [this](const PageImage& i) { calls_.images.push_back(i); };
    return h;
  }
  PageBlockToolbarController group(PageFrame frame) {
    PageBlockToolbarController h = handleFor(PageBlockKind::frame);
    h.frame = frame;
    h.setFrame = [this](const PageFrame& f) { calls_.frames.push_back(f); };
    return h;
  }
  PageBlockTools& show(const PageBlockToolbarController& h) {
    // The row has no parent, so row_ is its only owner and deletes it here or in the destructor.
    // References and tool pointers from an earlier show() are invalid after this line. The row is
    // not put on screen, so tests ask about existence and enabled state.
    delete row_;
    row_ = new PageBlockTools(container(), h);
    return *row_;
  }
  // Null when no tool has exactly this tooltip, which the tests use to check that a tool is
  // absent. The row must have been shown first.
  ToolIcon* tool(const char* tooltip) { return toolTipped(*row_, QString::fromUtf8(tooltip)); }

  ~PageBlockToolsTest() override { delete row_; }

  BlockCalls calls_;
  PageBlockTools* row_ = nullptr;
};

TEST_F(PageBlockToolsTest, EveryKindShowsItsLabelAndAnIconOfItsOwn) {
  std::set<QString> icons;
  for (PageBlockKind kind : PageBlockKindX::all()) {
    PageBlockKindLabel label(container(), kind);
    EXPECT_EQ(label.text(), PageBlockKindX::label(kind)) << PageBlockKindX::name(kind).toStdString();
    EXPECT_FALSE(label.icon().isEmpty()) << PageBlockKindX::name(kind).toStdString();
    icons.insert(label.icon());
  }
  // The set drops repeated icons, so its size equals the number of kinds only if no two kinds
  // share one.
  EXPECT_EQ(icons.size(), static_cast<std::size_t>(PageBlockKindX::kindCount));
  show(spacer(16));
  auto* kind = row_->findChild<PageBlockKindLabel*>();
  ASSERT_TRUE(kind);
  EXPECT_EQ(kind->text(), "Space");
}

TEST_F(PageBlockToolsTest, ASpacerShowsOnlyItsStepperAmongTheKindTools) {
  show(spacer(16));
  auto* stepper = row_->findChild<StepperTool*>();
  ASSERT_TRUE(stepper);
  EXPECT_EQ(stepper->value(), 16);
  EXPECT_TRUE(stepper->minusButton()->isEnabled());
  EXPECT_TRUE(stepper->plusButton()->isEnabled());
  EXPECT_EQ(stepper->number()->toolTip(), "How much space");
  EXPECT_EQ(stepper->minusButton()->options().tooltip, "Less space");
  EXPECT_EQ(stepper->plusButton()->options().tooltip, "More space");
  EXPECT_FALSE(row_->findChild<FrameArrangeTools*>());
  EXPECT_FALSE(row_->findChild<ImageTools*>());
  EXPECT_FALSE(tool("Add a totals row"));
  EXPECT_FALSE(row_->findChild<TableSortButton*>());
  EXPECT_FALSE(row_->findChild<QuestionTypeButton*>());
  EXPECT_FALSE(row_->findChild<ChartSourceButton*>());
  EXPECT_FALSE(tool("Fills the group — tap to hug its own content instead"));
  stepper->plusButton()->click();
  // One step is 8, so 16 goes to 24.
  EXPECT_EQ(calls_.spaces, std::vector<double>{24.0});

  struct Case {
    double space;
    bool minusOn;
    bool plusOn;
    std::vector<double> taps;  // minus, then plus
  };
  // From 2, minus is off and plus gives 2 + 8 = 10. From 350, plus is off and minus lands on 300,
  // not 342, because the result is held to the upper limit. 15.6 steps as 16 would, giving 8 and
  // 24. Plus gives 24 and not 16 because the row still shows the original value after the minus
  // tap.
  const std::vector<Case> cases{{2, false, true, {10}}, {350, true, false, {300}}, {15.6, true, true, {8, 24}}};
  for (const Case& c : cases) {
    calls_.spaces.clear();
    show(spacer(c.space));
    auto* s = row_->findChild<StepperTool*>();
    EXPECT_EQ(s->minusButton()->isEnabled(), c.minusOn) << c.space;
    EXPECT_EQ(s->plusButton()->isEnabled(), c.plusOn) << c.space;
    // Both buttons are clicked in every case. A click on a disabled button does nothing, so the
    // list of taps also proves that the disabled side sends no value.
    s->minusButton()->click();
    s->plusButton()->click();
    EXPECT_EQ(calls_.spaces, c.taps) << c.space;
  }
}

TEST_F(PageBlockToolsTest, AKindGroupNeedsBothItsValueAndItsAction) {
  struct Case {
    const char* name;
    // Puts only the value into the handle and leaves out its callback; shown then looks for the
    // tool, which must be missing.
    std::function<void(PageBlockToolbarController&)> give;
    std::function<bool(PageBlockTools&)> shown;
  };
  auto has = [](const char* tooltip) {
    return [tooltip](PageBlockTools& row) { return toolTipped(row, QString::fromUtf8(tooltip)) != nullptr; };
  };
  const std::vector<Case> cases{
      {"frame", [](auto& h) { h.frame = PageFrame{}; },
       [](PageBlockTools& r) { return r.findChild<FrameArrangeTools*>() != nullptr; }},
      {"image", [](auto& h) { h.image = PageImage{}; },
       [](PageBlockTools& r) { return r.findChild<ImageTools*>() != nullptr; }},
      {"totals", [](auto& h) { h.totals = false; }, has("Add a totals row")},
      {"question", [](auto& h) { h.questionType = QuestionType::date; },
       [](PageBlockTools& r) { return r.findChild<QuestionTypeButton*>() != nullptr; }},
      {"tables", [](auto& h) { h.tables = std::vector<PageTableRef>{{"t1", "Costs"}}; },
       [](PageBlockTools& r) { return r.findChild<ChartSourceButton*>() != nullptr; }},
      {"space", [](auto& h) { h.space = 40.0; },
       [](PageBlockTools& r) { return r.findChild<StepperTool*>() != nullptr; }},
      {"grow", [](auto& h) { h.grow = true; },
       has("Fills the group — tap to hug its own content instead")},
  };
  for (const Case& c : cases) {
    PageBlockToolbarController valueOnly = handleFor(PageBlockKind::text);
    c.give(valueOnly);
    EXPECT_FALSE(c.shown(show(valueOnly))) << c.name << " without its action";
  }
  // With its action as well it shows.
  PageBlockToolbarController full = handleFor(PageBlockKind::table);
  // False is a value that is present, meaning a table whose totals row is off. It differs from a
  // handle with no totals at all.
  full.totals = false;
  full.toggleTotals = [] {};
  show(full);
  EXPECT_TRUE(tool("Add a totals row"));
  // A chart on a page without tables has no source button, even with the action.
  PageBlockToolbarController chart = handleFor(PageBlockKind::chart);
  // The list is present but empty, so having a value and an action is not enough here: there must
  // be a table to choose.
  chart.tables = std::vector<PageTableRef>{};
  chart.sourceId = QString();
  chart.setSource = [](const QString&) {};
  EXPECT_FALSE(show(chart).findChild<ChartSourceButton*>());
}

TEST_F(PageBlockToolsTest, MovingFollowsTheHandlesPermissions) {
  PageBlockToolbarController first = handleFor(PageBlockKind::text);
  // The moveUp callback is still set, so it is the permission alone that disables the button.
  first.canMoveUp = false;
  show(first);
  EXPECT_FALSE(tool("Move up")->isEnabled());
  EXPECT_TRUE(tool("Move down")->isEnabled());
  // The handle has no moveIntoGroupAbove callback. Unlike the tools of a kind, this one stays in
  // the row and is only disabled.
  EXPECT_FALSE(tool("Move into the group above")->isEnabled());
  EXPECT_TRUE(tool("Wrap this in a new group")->isEnabled());

  PageBlockToolbarController last = handleFor(PageBlockKind::text);
  last.canMoveDown = false;
  last.moveIntoGroupAbove = [this] { calls_.actions << "moveIntoGroupAbove"; };
  show(last);
  EXPECT_TRUE(tool("Move up")->isEnabled());
  EXPECT_FALSE(tool("Move down")->isEnabled());
  tool("Move into the group above")->click();
  tool("Wrap this in a new group")->click();
  tool("Duplicate this block")->click();
  tool("Remove this block")->click();
  tool("Done")->click();
  EXPECT_EQ(calls_.actions, QStringList({"moveIntoGroupAbove", "wrapInGroup", "duplicateBlock",
                                         "deleteBlock", "deselect"}));
  EXPECT_FALSE(tool("Remove this block")->options().danger);
}

TEST_F(PageBlockToolsTest, PdfVisibilityAndGrowSayWhatATapDoes) {
  struct Case {
    bool on;
    const char* pdf;
    const char* grow;
  };
  // Each tooltip gives the present state or the outcome of a tap, so the text and the active mark
  // must change together. Both flags share one value per case.
  const std::vector<Case> cases{
      {true, "Hidden from the PDF — show it again", "Fills the group — tap to hug its own content instead"},
      {false, "Keep on the page, leave out of the PDF", "Hugs its own content — tap to fill the group instead"},
  };
  for (const Case& c : cases) {
    PageBlockToolbarController h = handleFor(PageBlockKind::text);
    h.hidden = c.on;
    h.grow = c.on;
    h.toggleGrow = [this] { calls_.actions << "toggleGrow"; };
    show(h);
    ASSERT_TRUE(tool(c.pdf)) << c.pdf;
    EXPECT_EQ(tool(c.pdf)->options().active, c.on);
    ASSERT_TRUE(tool(c.grow)) << c.grow;
    EXPECT_EQ(tool(c.grow)->options().active, c.on);
    tool(c.grow)->click();
    tool(c.pdf)->click();
  }
  // Two entries per case, with grow first because it is clicked first. The callbacks only record,
  // so the flags change between rounds through the case and not through the click.
  EXPECT_EQ(calls_.actions, QStringList({"toggleGrow", "toggleHidden", "toggleGrow", "toggleHidden"}));
}

TEST_F(PageBlockToolsTest, ImageHeightCountsAutomaticAs220AndFitMarksTheCurrentOne) {
  struct Case {
    double height;
    int shown;
    bool shorterOn;
    bool tallerOn;
  };
  // A height of 0 means automatic and is shown as 220, with room to step both ways. 900 and 40 are
  // the ends of the range, and each turns off the button that would go past it.
  const std::vector<Case> cases{{0, 220, true, true}, {900, 900, true, false}, {40, 40, false, true}};
  for (const Case& c : cases) {
    show(image(c.height));
    auto* stepper = row_->findChild<StepperTool*>();
    ASSERT_TRUE(stepper);
    EXPECT_EQ(stepper->value(), c.shown);
    EXPECT_EQ(tool("Shorter")->isEnabled(), c.shorterOn) << c.height;
    EXPECT_EQ(tool("Taller")->isEnabled(), c.tallerOn) << c.height;
  }
  show(image(0));
  tool("Taller")->click();
  tool("Shorter")->click();
  ASSERT_EQ(calls_.images.size(), 2u);
  // Both steps of 20 start from the shown 220, since the handle still holds 0: 220 + 20 = 240 and
  // 220 - 20 = 200.
  EXPECT_EQ(calls_.images[0].height, 240);
  EXPECT_EQ(calls_.images[1].height, 200);
  EXPECT_EQ(calls_.images[0].path, "/pictures/a.png");
  EXPECT_TRUE(tool("Fit the whole picture")->options().active);
  EXPECT_FALSE(tool("Fill the space, cropping the overflow")->options().active);
  tool("Fill the space, cropping the overflow")->click();
  EXPECT_EQ(calls_.images.back().fit, PageImageFit::cover);
  // Changing the fit passes on the stored 0 and not the 220 on display, so the picture stays
  // automatic.
  EXPECT_EQ(calls_.images.back().height, 0);
}

TEST_F(PageBlockToolsTest, TheTotalsButtonAndASortButtonOnlyWithColumns) {
  PageBlockToolbarController table = handleFor(PageBlockKind::table);
  table.totals = false;
  table.toggleTotals = [this] { calls_.actions << "toggleTotals"; };
  // The sort action is given without columns, so no sort button may appear. It shows up further
  // down, once the same handle has column names.
  table.sortRows = [](int, bool) {};
  show(table);
  ASSERT_TRUE(tool("Add a totals row"));
  EXPECT_FALSE(tool("Add a totals row")->options().active);
  EXPECT_FALSE(row_->findChild<TableSortButton*>());
  tool("Add a totals row")->click();
  EXPECT_EQ(calls_.actions, QStringList({"toggleTotals"}));
  table.totals = true;
  table.columns = QStringList{"Item", "Cost", "Date"};
  show(table);
  ASSERT_TRUE(tool("Hide the totals row"));
  EXPECT_TRUE(tool("Hide the totals row")->options().active);
  EXPECT_TRUE(row_->findChild<TableSortButton*>());
}

// Groups: each change is one setFrame with one value replaced.
TEST_F(PageBlockToolsTest, GroupDirectionWrapStepsAndAlignment) {
  PageFrame across;
  across.direction = FrameDirection::row;
  across.wrap = true;
  across.gap = 10;
  show(group(across));
  ASSERT_TRUE(tool("Wrapping — folds onto another line on a narrow screen"));
  EXPECT_TRUE(tool("Lay out across")->options().active);
  // None of these clicks changes the handle, so each recorded frame is the starting one with a
  // single difference. That is why frames[1] still wraps although wrapping was switched off just
  // before.
  tool("Wrapping — folds onto another line on a narrow screen")->click();
  tool("Stack downward")->click();
  tool("Looser")->click();
  tool("Looser edge")->click();
  tool("Align: stretch — tap to cycle")->click();
  ASSERT_EQ(calls_.frames.size(), 5u);
  EXPECT_FALSE(calls_.frames[0].wrap);
  EXPECT_EQ(calls_.frames[1].direction, FrameDirection::column);
  EXPECT_TRUE(calls_.frames[1].wrap);
  // Gap and edge both move by 2: the gap from 10 to 12, the padding from 0 to 2.
  EXPECT_EQ(calls_.frames[2].gap, 12);
  EXPECT_EQ(calls_.frames[3].padding, 2);
  // Stretch is the last alignment in the cycle, so one tap returns to start.
  EXPECT_EQ(calls_.frames[4].align, FrameAlign::start);
  EXPECT_EQ(calls_.frames[4].gap, 10);

  across.wrap = false;
  show(group(across));
  EXPECT_TRUE(tool("Not wrapping — stays one line and squashes"));
  // frames[1] is a column that still has wrap set. Neither form of the wrap tool may appear, as it
  // belongs to the across direction only, and the setting survives unseen.
  show(group(calls_.frames[1]));
  EXPECT_FALSE(tool("Not wrapping — stays one line and squashes"));
  EXPECT_FALSE(tool("Wrapping — folds onto another line on a narrow screen"));

  PageFrame wide;
  // The upper end of the gap and the lower end of the padding, where the button leading further
  // out is disabled.
  wide.gap = 200;
  wide.padding = 0;
  show(group(wide));
  EXPECT_FALSE(tool("Looser")->isEnabled());
  EXPECT_FALSE(tool("Tighter edge")->isEnabled());
}

TEST_F(PageBlockToolsTest, CornersCycleAndEdgeTakesTheThemesBorder) {
  struct Step {
    double radius;
    double next;
  };
  // The steps are 0, 8, 16 and 28, then 0 again. A radius between steps is not merely raised to
  // the next one: 5 goes to 16, not 8. Values above 28, such as 40 and 64, start over at 0.
  for (Step s : std::vector<Step>{{0, 8}, {8, 16}, {16, 28}, {28, 0}, {5, 16}, {40, 0}, {64, 0}}) {
    EXPECT_EQ(nextCornerRadius(s.radius), s.next) << s.radius;
  }
  PageFrame frame;
  for (int tap = 0; tap < 4; ++tap) {
    show(group(frame));
    const QString tip = frame.radius > 0 ? QString::fromUtf8("Corners: %1 — tap to cycle").arg(frame.radius)
                                         : QString::fromUtf8("Square corners — tap to round");
    ToolIcon* corner = toolTipped(*row_, tip);
    ASSERT_TRUE(corner) << tip.toStdString();
    EXPECT_EQ(corner->options().active, frame.radius > 0);
    corner->click();
    // Each recorded frame becomes the next one shown, so the four taps walk the full cycle and end
    // on square corners again. The tooltip has to be rebuilt each time because it contains the
    // radius.
    frame = calls_.frames.back();
  }
  std::vector<double> radii;
  for (const PageFrame& f : calls_.frames) radii.push_back(f.radius);
  EXPECT_EQ(radii, (std::vector<double>{8, 16, 28, 0}));

  calls_.frames.clear();
  show(group(PageFrame{}));
  tool("Add a hairline edge")->click();
  ASSERT_EQ(calls_.frames.size(), 1u);
  // The edge takes the border colour of the current theme and is stored as a colour in the frame.
  // A border of 0 means that there is no edge.
  EXPECT_EQ(calls_.frames[0].border, container().read(themeColorsProvider).state().border);
  show(group(calls_.frames[0]));
  ASSERT_TRUE(tool("Remove the edge"));
  EXPECT_TRUE(tool("Remove the edge")->options().active);
  tool("Remove the edge")->click();
  EXPECT_EQ(calls_.frames.back().border, 0u);
}

TEST_F(PageBlockToolsTest, AlignmentCyclesThroughItsFourValues) {
  const std::vector<std::pair<FrameAlign, FrameAlign>> steps{
      {FrameAlign::start, FrameAlign::center},
      {FrameAlign::center, FrameAlign::end},
      {FrameAlign::end, FrameAlign::stretch},
      {FrameAlign::stretch, FrameAlign::start}};
  // Each pair is one tap, and the last leads back to the first, so repeated taps reach all four
  // values.
  for (auto [from, to] : steps) EXPECT_EQ(nextFrameAlign(from), to);
  EXPECT_EQ(frameAlignName(FrameAlign::center), "center");
}

// The toolbar shows the row for a published handle and redraws it when the same block republishes.
TEST_F(PageBlockToolsTest, TheToolbarFollowsTheRepublishedHandle) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* toolbar = new TimelineToolbar(container());
  // The layout hands the toolbar to the window as its parent, so it is deleted along with the
  // window.
  layout->addWidget(toolbar);
  window.resize(1360, 60);
  window.show();
  QObject editor;
  PageBlockToolbarController h = spacer(16);
  publishHandle(container(), pageBlockToolbarProvider, &editor, h);
  drainEvents();
  auto* row = qobject_cast<PageBlockTools*>(toolbar->rowWidget());
  ASSERT_TRUE(row);
  EXPECT_TRUE(toolbar->trailingCluster()->isVisibleTo(toolbar));
  h.space = 24;
  // The same handle with the same owner token and a new space. The row pointer must stay equal,
  // which shows that the row was updated in place and not rebuilt.
  publishHandle(container(), pageBlockToolbarProvider, &editor, h);
  drainEvents();
  EXPECT_EQ(toolbar->rowWidget(), row);
  EXPECT_EQ(row->findChild<StepperTool*>()->value(), 24);
  // Release names the owner token and not the editor object. Afterwards the toolbar may show
  // another row or none; the cast gives null in both cases.
  releaseHandle(container(), pageBlockToolbarProvider, h.owner);
  drainEvents();
  EXPECT_FALSE(qobject_cast<PageBlockTools*>(toolbar->rowWidget()));
}

}  // namespace
}  // namespace nolvex
