#pragma once
// The layout of a frame block's children: direction, spacing, alignment and decoration.

#include <QtGlobal>

#include "core/Json.h"

namespace nolvex {

enum class FrameDirection { column, row };
// Cross-axis alignment of a frame's children.
enum class FrameAlign { start, center, end, stretch };

struct PageFrame {
  FrameDirection direction = FrameDirection::column;
  double gap = 10;
  double padding = 0;
  FrameAlign align = FrameAlign::stretch;
  // 32-bit ARGB; 0 means no fill.
  quint32 fill = 0;
  double radius = 0;
  // 32-bit ARGB; 0 means no border.
  quint32 border = 0;
  // A row frame flows its children onto further lines.
  bool wrap = true;

  bool isRow() const { return direction == FrameDirection::row; }
  bool hasFill() const { return fill != 0; }
  bool hasBorder() const { return border != 0; }
  bool isDecorated() const { return hasFill() || hasBorder() || radius > 0; }

  // Only the keys whose value differs from the default; the default frame gives {}.
  Json toJson() const;
  // Never fails: a non-object gives the default frame, bad values their defaults or clamps.
  static PageFrame fromJson(const Json& value);
};

}  // namespace nolvex
