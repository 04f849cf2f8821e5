#pragma once
// The view state of the open moodboard: viewport, selected cards or connection, the card edited
// in place, connect mode, the pointer and the view size.

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>

#include "models/board/BoardViewport.h"

namespace nolvex {

struct MoodboardStateChanges;

struct MoodboardState {
  BoardViewport viewport;
  // Card ids without repeats, in the order they were selected.
  QStringList selectedItemIds;
  std::optional<QString> selectedConnectionId;
  std::optional<QString> editingId;
  // Taps join cards instead of selecting them.
  bool connecting = false;
  // In connect mode, the card a new connection starts from.
  std::optional<QString> connectFrom;
  // The last pointer position in the view, for the pending connection line.
  std::optional<QPointF> cursor;
  // Logical pixels; zero until the canvas reports its size.
  QSizeF viewSize{0, 0};

  bool hasSelection() const { return !selectedItemIds.isEmpty() || selectedConnectionId; }
  bool isMultiSelect() const { return selectedItemIds.size() > 1; }
  // The only selected card, none when not exactly one is selected.
  std::optional<QString> selectedItemId() const;
  bool isSelected(const QString& id) const { return selectedItemIds.contains(id); }

  MoodboardState copyWith(const MoodboardStateChanges& changes) const;

  bool operator==(const MoodboardState&) const = default;
};

// The fields copyWith replaces; unset members keep the state's value. For the none-able fields an
// inner none (e.g. `.editingId = std::optional<QString>()`) clears the field.
struct MoodboardStateChanges {
  std::optional<BoardViewport> viewport;
  std::optional<QStringList> selectedItemIds;
  std::optional<std::optional<QString>> selectedConnectionId;
  std::optional<std::optional<QString>> editingId;
  std::optional<bool> connecting;
  std::optional<std::optional<QString>> connectFrom;
  std::optional<std::optional<QPointF>> cursor;
  std::optional<QSizeF> viewSize;
};

}  // namespace nolvex
