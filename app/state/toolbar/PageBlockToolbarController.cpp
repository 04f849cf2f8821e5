/*
 * Guards the block editor's callbacks on a copy, grouped by type.
 */
#include "state/toolbar/PageBlockToolbarController.h"

#include "state/toolbar/GuardedCallback.h"

namespace nolvex {

PageBlockToolbarController PageBlockToolbarController::guardedBy(QObject* editor) const {
  const QPointer<QObject> guard(editor);
  PageBlockToolbarController copy = *this;
  // An action added to the struct has to be listed in one of these loops, or it would stay
  // unguarded.
  for (Action* action : {&copy.moveUp, &copy.moveDown, &copy.toggleHidden, &copy.deleteBlock,
                         &copy.duplicateBlock, &copy.deselect, &copy.wrapInGroup}) {
    guardCallback(*action, guard);
  }
  // Only present actions are wrapped, so one that is none for this kind of block stays none.
  for (std::optional<Action>* action :
       {&copy.toggleGrow, &copy.toggleTotals, &copy.moveIntoGroupAbove}) {
    guardCallback(*action, guard);
  }
  guardCallback(copy.setFrame, guard);
  guardCallback(copy.setImage, guard);
  guardCallback(copy.sortRows, guard);
  guardCallback(copy.setQuestionType, guard);
  guardCallback(copy.setSource, guard);
  guardCallback(copy.setSpace, guard);
  return copy;
}

}  // namespace nolvex
