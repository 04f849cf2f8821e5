#pragma once
// Which row the toolbar strip shows for what the user is doing, and whether the trailing cluster
// (today, view switcher, files, graph, search) follows it: a pure rule over a small input.

#include "models/shell/ShellEnums.h"

namespace nolvex {

enum class ToolbarRow {
  // An empty box: a game owns the screen.
  none,
  canvas,
  typing,
  pageBlock,
  // The task action row (single or several tasks) followed by the recipes button.
  task,
  ping,
  tile,
  moodboard,
  timeline
};

struct ToolbarRowInputs {
  bool gameOnScreen = false;
  bool canvasHandle = false;
  ActiveSurface activeSurface = ActiveSurface::Hero;
  bool formatHandle = false;
  bool pageBlockHandle = false;
  bool hasSelection = false;
  bool pingSelected = false;
  bool tileSelected = false;
  bool boardOnScreen = false;
};

struct ToolbarRowChoice {
  ToolbarRow row = ToolbarRow::timeline;
  bool trailingCluster = true;

  friend bool operator==(const ToolbarRowChoice&, const ToolbarRowChoice&) = default;
};

// The first condition that holds, in order: game, canvas (only while the canvas is the active
// surface), typing, page block, selection, ping, tile, board, otherwise the timeline tools.
ToolbarRowChoice chooseToolbarRow(const ToolbarRowInputs& inputs);

}  // namespace nolvex
