/*
 * Reads and writes the small JSON form of a content frame and makes changed copies of it. Reading
 * is lenient: whatever does not have the expected shape falls back to the default, so stored data
 * can't make it fail. A crop is taken as a whole or dropped as a whole, never with single edges
 * replaced.
 */
#include "models/page/ContentFrame.h"

#include "core/JsonRead.h"

namespace nolvex {

namespace {

// Entries after the fourth are ignored, while a shorter array or one edge that finiteNumber turns
// down loses the crop.
std::optional<CropRect> readCrop(const Json* value) {
  if (!value || !value->is_array() || value->size() < 4) return std::nullopt;
  double edges[4];
  for (size_t i = 0; i < 4; ++i) {
    const auto edge = finiteNumber(&(*value)[i]);
    if (!edge) return std::nullopt;
    edges[i] = *edge;
  }
  const CropRect crop{edges[0], edges[1], edges[2], edges[3]};
  // Width and height must both be above zero, which also rejects swapped edges: [10, 0, 10, 50]
  // has width 0 and [30, 0, 10, 50] has width -20, so both give no crop.
  if (!(crop.right - crop.left > 0) || !(crop.bottom - crop.top > 0)) return std::nullopt;
  return crop;
}

}  // namespace

// A default frame gives an empty object, which fromJson reads back as the default.
Json ContentFrame::toJson() const {
  Json json = Json::object();
  if (crop) json["c"] = {crop->left, crop->top, crop->right, crop->bottom};
  if (hidden) json["h"] = true;
  return json;
}

ContentFrame ContentFrame::fromJson(const Json& value) {
  if (!value.is_object()) return {};
  // The type is tested before get<bool>, which throws on any other type; a 1 or "true" under "h"
  // therefore reads as not hidden.
  const Json* hidden = jsonMember(value, "h");
  return {readCrop(jsonMember(value, "c")), hidden && hidden->is_boolean() && hidden->get<bool>()};
}

ContentFrame ContentFrame::copyWith(const ContentFrameChanges& changes) const {
  ContentFrame copy = *this;
  if (changes.crop) copy.crop = changes.crop;
  // Must stay after the crop assignment, so that clearCrop wins when both are set. An unset crop
  // means keep, which is why removal needs its own flag.
  if (changes.clearCrop) copy.crop.reset();
  if (changes.hidden) copy.hidden = *changes.hidden;
  return copy;
}

}  // namespace nolvex
