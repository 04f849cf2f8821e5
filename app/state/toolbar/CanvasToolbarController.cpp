/*
 * Wraps the canvas handle's callbacks one by one with the same weak guard, leaving the original
 * handle untouched.
 */
#include "state/toolbar/CanvasToolbarController.h"

#include "state/toolbar/GuardedCallback.h"

namespace nolvex {

CanvasToolbarController CanvasToolbarController::guardedBy(QObject* editor) const {
  const QPointer<QObject> guard(editor);
  CanvasToolbarController copy = *this;
  // The pointers aim at members of the copy. An action added to the struct must be listed here
  // too, or it would run unguarded.
  for (Action* action :
       {&copy.resetIdleTimer, &copy.toggleSelect, &copy.toggleErase, &copy.toggleFilled,
        &copy.toggleSampleColor, &copy.addText, &copy.addImages, &copy.addVideo, &copy.addAudio,
        &copy.togglePaper, &copy.addArtboard, &copy.rotateLastArtboard, &copy.removeLastArtboard,
        &copy.undoStroke, &copy.clearAll, &copy.done}) {
    guardCallback(*action, guard);
  }
  // Callbacks with arguments have differing types and cannot join the list.
  guardCallback(copy.setTool, guard);
  guardCallback(copy.setStrokeWidth, guard);
  guardCallback(copy.setInkColour, guard);
  guardCallback(copy.setBackground, guard);
  return copy;
}

}  // namespace nolvex
