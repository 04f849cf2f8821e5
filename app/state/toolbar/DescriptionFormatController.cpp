/*
 * Guards the text field's formatting callbacks on a copy of its handle.
 */
#include "state/toolbar/DescriptionFormatController.h"

#include "state/toolbar/GuardedCallback.h"

namespace nolvex {

DescriptionFormatController DescriptionFormatController::guardedBy(QObject* editor) const {
  const QPointer<QObject> guard(editor);
  DescriptionFormatController copy = *this;
  guardCallback(copy.wrapSelection, guard);
  // The overload for optionals leaves an absent line callback absent.
  guardCallback(copy.setLineSize, guard);
  guardCallback(copy.toggleLinePrefix, guard);
  return copy;
}

}  // namespace nolvex
