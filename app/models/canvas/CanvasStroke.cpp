/*
 * Converts strokes to and from JSON, accepting both a bare point list and a keyed object.
 * readStroke does the reading for fromJson and decodeAll, and it runs inside catchJsonTypeErrors
 * so that a mistyped value comes back as a failed Result. Writing uses the object form, so a
 * stroke read from a bare list is stored with its default colour, width and tool spelled out.
 */
#include "models/canvas/CanvasStroke.h"

#include <array>

#include "core/EnumNames.h"
#include "core/JsonRead.h"

namespace nolvex {

namespace {

constexpr EnumNames<CanvasTool, 5> kToolNames{{"pen", "line", "arrow", "rect", "ellipse"},
                                              CanvasTool::pen};

// Malformed points are skipped one by one: [[1,2],["a",3],[4]] yields the single point (1,2).
// Elements after the second are ignored.
QList<QPointF> readPoints(const Json* value) {
  QList<QPointF> points;
  if (!value || !value->is_array()) return points;
  for (const Json& entry : *value) {
    if (entry.is_array() && entry.size() >= 2 && entry[0].is_number() && entry[1].is_number()) {
      points.append(QPointF(entry[0].get<double>(), entry[1].get<double>()));
    }
  }
  return points;
}

std::optional<CanvasStroke> readStroke(const Json& value) {
  if (value.is_array()) {
    QList<QPointF> points = readPoints(&value);
    if (points.isEmpty()) return std::nullopt;
    return CanvasStroke{.points = std::move(points)};
  }
  if (!value.is_object()) return std::nullopt;
  QList<QPointF> points = readPoints(jsonMember(value, "pts"));
  if (points.isEmpty()) return std::nullopt;
  CanvasStroke stroke{.points = std::move(points)};
  if (const auto color = readNumber(value, "c")) {
    // A number outside 0 to kMaxArgb falls back to the default colour instead of wrapping in the
    // cast.
    stroke.color = static_cast<quint32>(
        truncatedInRange(*color, 0, kMaxArgb).value_or(CanvasStroke::kDefaultColor));
  }
  stroke.width = readNumber(value, "w").value_or(CanvasStroke::kDefaultWidth);
  stroke.tool = CanvasToolX::parse(readText(value, "t"));
  // Unlike "c", a "fl" of the wrong type is not an error; it reads as not filled.
  const Json* filled = jsonMember(value, "fl");
  stroke.filled = filled && filled->is_boolean() && filled->get<bool>();
  return stroke;
}

}  // namespace

namespace CanvasToolX {

QString name(CanvasTool tool) {
  return kToolNames.nameOf(tool);
}

CanvasTool parse(const std::optional<QString>& storedName) {
  return kToolNames.parse(storedName);
}

}  // namespace CanvasToolX

Json CanvasStroke::toJson() const {
  Json pts = Json::array();
  // The inner braces build a two-element JSON array, the shape readPoints expects.
  for (const QPointF& point : points) pts.push_back({point.x(), point.y()});
  Json json = {
      {"pts", std::move(pts)}, {"c", color}, {"w", width}, {"t", toUtf8(CanvasToolX::name(tool))}};
  if (filled) json["fl"] = true;
  return json;
}

Result<std::optional<CanvasStroke>> CanvasStroke::fromJson(const Json& value) {
  return catchJsonTypeErrors<std::optional<CanvasStroke>>([&] { return readStroke(value); });
}

// An entry without usable points is dropped, but a type error inside one stroke fails the whole
// list, because the catch surrounds the loop.
Result<QList<CanvasStroke>> CanvasStroke::decodeAll(const Json& value) {
  return catchJsonTypeErrors<QList<CanvasStroke>>([&] {
    QList<CanvasStroke> strokes;
    if (!value.is_array()) return strokes;
    for (const Json& entry : value) {
      if (auto stroke = readStroke(entry)) strokes.append(*stroke);
    }
    return strokes;
  });
}

Json CanvasStroke::encodeAll(const QList<CanvasStroke>& strokes) {
  Json array = Json::array();
  for (const CanvasStroke& stroke : strokes) array.push_back(stroke.toJson());
  return array;
}

CanvasStroke CanvasStroke::copyWith(QList<QPointF> newPoints) const {
  CanvasStroke copy = *this;
  copy.points = std::move(newPoints);
  return copy;
}

}  // namespace nolvex
