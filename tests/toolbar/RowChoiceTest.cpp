/*
 * Checks the pure function that picks which toolbar row to show from a set of flags, without any
 * widgets. One table test walks down the whole order of priority, starting with every flag on and
 * switching them off one by one. The other tests pin single rules with only the flags they need.
 * Most compare the whole choice, meaning the row together with its second, boolean field.
 */
#include <gtest/gtest.h>

#include <vector>

#include "state/toolbar/ToolbarRowChoice.h"

namespace nolvex {
namespace {

struct RowCase {
  const char* name;
  ToolbarRowInputs inputs;
  ToolbarRowChoice expected;
};

// The surface has to be Canvas here, since a canvas handle counts only on that surface and the
// canvas case would otherwise fall through to typing.
ToolbarRowInputs everything() {
  ToolbarRowInputs in;
  in.gameOnScreen = true;
  in.canvasHandle = true;
  in.activeSurface = ActiveSurface::Canvas;
  in.formatHandle = true;
  in.pageBlockHandle = true;
  in.hasSelection = true;
  in.pingSelected = true;
  in.tileSelected = true;
  in.boardOnScreen = true;
  return in;
}

// Each case switches off every condition above the one it checks, so the table walks down the
// order and shows that each condition beats everything below it.
std::vector<RowCase> orderCases() {
  std::vector<RowCase> cases;
  // One set of inputs is changed step by step and copied into each case, so the order of these
  // lines matters: a flag switched off stays off for all later cases.
  ToolbarRowInputs in = everything();
  cases.push_back({"game", in, {ToolbarRow::none, false}});
  in.gameOnScreen = false;
  cases.push_back({"canvas", in, {ToolbarRow::canvas, false}});
  in.canvasHandle = false;
  cases.push_back({"typing", in, {ToolbarRow::typing, true}});
  in.formatHandle = false;
  cases.push_back({"pageBlock", in, {ToolbarRow::pageBlock, true}});
  in.pageBlockHandle = false;
  cases.push_back({"task", in, {ToolbarRow::task, true}});
  in.hasSelection = false;
  cases.push_back({"ping", in, {ToolbarRow::ping, true}});
  in.pingSelected = false;
  cases.push_back({"tile", in, {ToolbarRow::tile, true}});
  in.tileSelected = false;
  cases.push_back({"moodboard", in, {ToolbarRow::moodboard, false}});
  in.boardOnScreen = false;
  cases.push_back({"timeline", in, {ToolbarRow::timeline, true}});
  return cases;
}

TEST(ToolbarRowChoiceTest, EachConditionBeatsEveryLaterOne) {
  for (const RowCase& c : orderCases()) {
    // Adds the case's name to a failure, which would otherwise not tell which step of the table
    // broke.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(chooseToolbarRow(c.inputs), c.expected);
  }
}

TEST(ToolbarRowChoiceTest, NothingGoingOnShowsTheTimelineTools) {
  EXPECT_EQ(chooseToolbarRow({}), (ToolbarRowChoice{ToolbarRow::timeline, true}));
}

TEST(ToolbarRowChoiceTest, CanvasHandleClaimsTheStripOnlyOnTheCanvasSurface) {
  ToolbarRowInputs in;
  in.canvasHandle = true;
  for (ActiveSurface surface : {ActiveSurface::Inspector, ActiveSurface::Hero,
                                ActiveSurface::MultiSelect, ActiveSurface::BottomInspector}) {
    in.activeSurface = surface;
    // Reset on each pass, because the previous surface left it on. Without a focused field the
    // ignored canvas handle leads to the timeline, and with one to typing.
    in.formatHandle = false;
    EXPECT_EQ(chooseToolbarRow(in).row, ToolbarRow::timeline);
    in.formatHandle = true;
    EXPECT_EQ(chooseToolbarRow(in), (ToolbarRowChoice{ToolbarRow::typing, true}));
  }
}

TEST(ToolbarRowChoiceTest, GameHidesEverythingButUndoAndRedoEvenWithTasksAndAFocusedField) {
  ToolbarRowInputs in;
  in.gameOnScreen = true;
  // These two flags would give the task or typing row on their own; the game overrides both and
  // also turns the second field off.
  in.hasSelection = true;
  in.formatHandle = true;
  EXPECT_EQ(chooseToolbarRow(in), (ToolbarRowChoice{ToolbarRow::none, false}));
}

TEST(ToolbarRowChoiceTest, SelectedTaskWinsOverSelectedPing) {
  ToolbarRowInputs in;
  in.hasSelection = true;
  in.pingSelected = true;
  EXPECT_EQ(chooseToolbarRow(in).row, ToolbarRow::task);
}

TEST(ToolbarRowChoiceTest, FocusedFieldWinsOverSelectedTasksAndKeepsTheCluster) {
  ToolbarRowInputs in;
  in.hasSelection = true;
  in.formatHandle = true;
  EXPECT_EQ(chooseToolbarRow(in), (ToolbarRowChoice{ToolbarRow::typing, true}));
}

}  // namespace
}  // namespace nolvex
