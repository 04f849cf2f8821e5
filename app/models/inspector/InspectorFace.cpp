/*
 * Picks the face by precedence: a missing or deleted row first, then a seal not opened this
 * session, and only then does the lock choose between reading and editing.
 */
#include "models/inspector/InspectorFace.h"

#include "models/task/TaskBlockX.h"

namespace nolvex {

InspectorFace inspectorFaceFor(const std::optional<TaskBlock>& row, const QDateTime& now,
                               const QSet<QString>& unsealedForSession, bool locked) {
  if (!row || row->deleted) return InspectorFace::empty;
  if (TaskBlockX::isSealedAt(*row, now) && !unsealedForSession.contains(row->id)) {
    return InspectorFace::sealed;
  }
  return locked ? InspectorFace::reading : InspectorFace::editing;
}

}  // namespace nolvex
