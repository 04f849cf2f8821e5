#pragma once
// The handle the drawing canvas publishes while it is open for editing: the tool, ink and paper it
// draws with and the actions of the canvas tools row.

#include <QList>
#include <QRgb>
#include <functional>
#include <optional>

#include "models/canvas/CanvasStroke.h"
#include "state/toolbar/OwnerToken.h"

class QObject;

namespace nolvex {

struct CanvasToolbarController {
  using Action = std::function<void()>;

  OwnerToken owner;
  CanvasTool tool = CanvasTool::pen;
  bool selecting = false;
  bool erasing = false;
  double strokeWidth = 2.4;
  QRgb inkColour = 0xFF8B5CF6;
  // The preset ink colours.
  QList<QRgb> palette;
  // None: the default background.
  std::optional<QRgb> background;
  // Rectangles and ellipses are drawn filled.
  bool filled = false;
  // The eyedropper is armed: the next click on a stroke picks up its colour.
  bool sampling = false;
  // The text tool is armed: the next click on the drawing places a note there.
  bool placingText = false;
  // Ruled paper rather than plain.
  bool ruled = false;
  int artboards = 0;
  // The drawing has at least one stroke.
  bool canUndo = false;
  // The drawing is not empty.
  bool canClear = false;
  // The full-screen canvas has gone idle and its toolbar fades out.
  bool idle = false;
  // Pointer activity over the toolbar.
  Action resetIdleTimer;
  std::function<void(CanvasTool tool)> setTool;
  Action toggleSelect;
  Action toggleErase;
  std::function<void(double width)> setStrokeWidth;
  std::function<void(QRgb colour)> setInkColour;
  // None restores the default background.
  std::function<void(std::optional<QRgb> colour)> setBackground;
  Action toggleFilled;
  Action toggleSampleColor;
  Action addText;
  Action addImages;
  Action addVideo;
  Action addAudio;
  Action togglePaper;
  Action addArtboard;
  Action rotateLastArtboard;
  Action removeLastArtboard;
  Action undoStroke;
  Action clearAll;
  // Leaves editing, then releases the handle.
  Action done;

  // A copy whose callbacks do nothing once editor is destroyed.
  CanvasToolbarController guardedBy(QObject* editor) const;
};

}  // namespace nolvex
