#pragma once
// The page set-up of a task's board: its crop frame, the A4 artboards placed on it and its
// background colour, stored as JSON text in the task row.

#include <QList>
#include <optional>

#include "core/Result.h"
#include "models/board/Artboard.h"
#include "models/page/ContentFrame.h"

namespace nolvex {

struct BoardLayoutChanges;

struct BoardLayout {
  ContentFrame frame;
  QList<Artboard> artboards;
  // 32-bit ARGB; none means the theme's colour.
  std::optional<quint32> backgroundColor;

  bool isDefault() const { return frame.isDefault() && artboards.isEmpty() && !backgroundColor; }

  // None or the empty text gives the default layout, as does JSON that is not an object; an
  // object with "c" or "h" is the older bare-frame form. Invalid JSON and a wrong type in an
  // artboard are failures, so a caller never replaces artboards it could not read.
  static Result<BoardLayout> decode(const std::optional<QString>& text);
  // None for the default layout; else "f", "a" and "bg", each only when set.
  std::optional<QString> encode() const;
  // Reads "f", "a" and "bg" of an object in the current form (a drawing canvas stores its own
  // frame, artboards and background the same way); a wrong type in an artboard fails.
  static Result<BoardLayout> fromJson(const Json& object);
  // Adds "f", "a" and "bg" to object, each only when set.
  void writeInto(Json& object) const;
  BoardLayout copyWith(const BoardLayoutChanges& changes) const;
};

struct BoardLayoutChanges {
  std::optional<ContentFrame> frame;
  std::optional<QList<Artboard>> artboards;
  std::optional<quint32> backgroundColor;
  // Removes the background colour, whatever backgroundColor says.
  bool clearBackground = false;
};

}  // namespace nolvex
