#pragma once
// One ink stroke or shape of a drawing canvas: its points, colour, width and tool.

#include <QList>
#include <QPointF>
#include <QString>
#include <optional>

#include "core/Json.h"
#include "core/Result.h"

namespace nolvex {

enum class CanvasTool { pen, line, arrow, rect, ellipse };

namespace CanvasToolX {
QString name(CanvasTool tool);
// The tool of an exact name; an unmatched name or none reads as pen.
CanvasTool parse(const std::optional<QString>& storedName);
}  // namespace CanvasToolX

struct CanvasStroke {
  static constexpr quint32 kDefaultColor = 0xFF8B5CF6;
  static constexpr double kDefaultWidth = 2.4;

  // Kept at full precision.
  QList<QPointF> points;
  // 32-bit ARGB.
  quint32 color = kDefaultColor;
  double width = kDefaultWidth;
  CanvasTool tool = CanvasTool::pen;
  // Shapes drawn filled.
  bool filled = false;

  // "pts", "c", "w", "t" always, "fl" only when filled.
  Json toJson() const;
  // A bare point list is a pen stroke; an object reads "pts", "c", "w", "t" and "fl". No
  // readable point gives none; "c" or "w" not a number, or "t" not a text, is a type error.
  static Result<std::optional<CanvasStroke>> fromJson(const Json& value);
  // The strokes of a JSON list in order, unreadable ones dropped; a non-list gives none.
  static Result<QList<CanvasStroke>> decodeAll(const Json& value);
  static Json encodeAll(const QList<CanvasStroke>& strokes);
  // The same stroke with a new point list.
  CanvasStroke copyWith(QList<QPointF> newPoints) const;
};

}  // namespace nolvex
