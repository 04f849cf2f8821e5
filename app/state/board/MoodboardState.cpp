/*
 * Derives new view states from old ones without altering them: copyWith copies the state and
 * overlays the fields that are set.
 */
#include "state/board/MoodboardState.h"

namespace nolvex {

std::optional<QString> MoodboardState::selectedItemId() const {
  if (selectedItemIds.size() != 1) return std::nullopt;
  return selectedItemIds.front();
}

MoodboardState MoodboardState::copyWith(const MoodboardStateChanges& changes) const {
  MoodboardState next = *this;
  if (changes.viewport) next.viewport = *changes.viewport;
  if (changes.selectedItemIds) next.selectedItemIds = *changes.selectedItemIds;
  // Only the outer optional is tested: an inner none passes the test and clears the selected
  // connection. The same holds for editingId, connectFrom and cursor.
  if (changes.selectedConnectionId) next.selectedConnectionId = *changes.selectedConnectionId;
  if (changes.editingId) next.editingId = *changes.editingId;
  if (changes.connecting) next.connecting = *changes.connecting;
  if (changes.connectFrom) next.connectFrom = *changes.connectFrom;
  if (changes.cursor) next.cursor = *changes.cursor;
  if (changes.viewSize) next.viewSize = *changes.viewSize;
  return next;
}

}  // namespace nolvex
