/*
 * Stores a frame's layout as a small JSON object holding only what differs from the defaults, and
 * reads it back without failing. Each member is read on its own, so one bad value does not affect
 * the others.
 */
#include "models/page/PageFrame.h"

#include <algorithm>
#include <array>

#include "core/EnumNames.h"
#include "core/JsonRead.h"

namespace nolvex {

namespace {

// The names stand in enumerator order, and the last value is the fallback for text that matches
// none.
constexpr EnumNames<FrameDirection, 2> kDirections{{"column", "row"}, FrameDirection::column};
constexpr EnumNames<FrameAlign, 4> kAligns{{"start", "center", "end", "stretch"},
                                           FrameAlign::stretch};

// A number out of range is clamped, so a gap of 500 reads as 200 and -5 as 0; the fallback is only
// for a missing or non-finite value.
double clampedOr(const Json& object, const char* key, double lo, double hi, double fallback) {
  const auto number = finiteNumber(jsonMember(object, key));
  return number ? std::clamp(*number, lo, hi) : fallback;
}

quint32 colourOrNone(const Json& object, const char* key) {
  const auto number = finiteNumber(jsonMember(object, key));
  if (!number) return 0;
  // A number that truncatedInRange rejects becomes 0, no colour, because clamping it would give an
  // unrelated colour.
  return static_cast<quint32>(truncatedInRange(*number, 0, kMaxArgb).value_or(0));
}

// The value named by a text member; anything else reads as the enumeration's fallback.
template <class Enum, std::size_t N>
Enum enumMember(const Json& object, const char* key, const EnumNames<Enum, N>& names) {
  const Json* value = jsonMember(object, key);
  if (!value || !value->is_string()) return names.fallback;
  return names.fromName(fromUtf8(value->get_ref<const std::string&>()));
}

}  // namespace

Json PageFrame::toJson() const {
  const PageFrame defaults;
  Json json = Json::object();
  // Row is the only direction besides the default, so its name can be written directly.
  if (direction != defaults.direction) json["d"] = "row";
  if (gap != defaults.gap) json["g"] = gap;
  if (padding != defaults.padding) json["p"] = padding;
  if (align != defaults.align) json["a"] = toUtf8(kAligns.nameOf(align));
  if (!wrap) json["w"] = false;
  if (fill != defaults.fill) json["bg"] = fill;
  if (radius != defaults.radius) json["r"] = radius;
  if (border != defaults.border) json["bd"] = border;
  return json;
}

PageFrame PageFrame::fromJson(const Json& value) {
  PageFrame frame;
  if (!value.is_object()) return frame;
  frame.direction = enumMember(value, "d", kDirections);
  // These fallbacks repeat the member defaults of PageFrame. toJson() omits a gap of 10, so
  // changing the default in one place alone would make saved frames read back with another gap.
  frame.gap = clampedOr(value, "g", 0, 200, 10);
  frame.padding = clampedOr(value, "p", 0, 200, 0);
  frame.align = enumMember(value, "a", kAligns);
  const Json* wrap = jsonMember(value, "w");
  frame.wrap = wrap && wrap->is_boolean() ? wrap->get<bool>() : true;
  frame.fill = colourOrNone(value, "bg");
  frame.radius = clampedOr(value, "r", 0, 64, 0);
  frame.border = colourOrNone(value, "bd");
  return frame;
}

}  // namespace nolvex
