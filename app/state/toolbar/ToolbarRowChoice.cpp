/*
 * Picks the toolbar row by a chain of early returns, so the order of the tests is the priority.
 */
#include "state/toolbar/ToolbarRowChoice.h"

namespace nolvex {

ToolbarRowChoice chooseToolbarRow(const ToolbarRowInputs& inputs) {
  if (inputs.gameOnScreen) return {ToolbarRow::none, false};
  // A canvas handle alone is not enough: with formatHandle also set and another surface active,
  // the result is typing.
  if (inputs.canvasHandle && inputs.activeSurface == ActiveSurface::Canvas) {
    return {ToolbarRow::canvas, false};
  }
  if (inputs.formatHandle) return {ToolbarRow::typing, true};
  if (inputs.pageBlockHandle) return {ToolbarRow::pageBlock, true};
  if (inputs.hasSelection) return {ToolbarRow::task, true};
  if (inputs.pingSelected) return {ToolbarRow::ping, true};
  if (inputs.tileSelected) return {ToolbarRow::tile, true};
  if (inputs.boardOnScreen) return {ToolbarRow::moodboard, false};
  return {ToolbarRow::timeline, true};
}

}  // namespace nolvex
