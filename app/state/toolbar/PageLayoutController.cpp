/*
 * Guards the single callback of the page layout handle, working on a copy of it.
 */
#include "state/toolbar/PageLayoutController.h"

#include "state/toolbar/GuardedCallback.h"

namespace nolvex {

PageLayoutController PageLayoutController::guardedBy(QObject* editor) const {
  PageLayoutController copy = *this;
  guardCallback(copy.applyLayout, QPointer<QObject>(editor));
  return copy;
}

}  // namespace nolvex
