/*
 * Stores an image block's picture settings as JSON with defaults left out, and ignores members of
 * the wrong type when reading.
 */
#include "models/page/PageImage.h"

#include <algorithm>

#include "core/JsonRead.h"

namespace nolvex {

Json PageImage::toJson() const {
  Json json = Json::object();
  if (!path.isEmpty()) json["p"] = toUtf8(path);
  if (fit == PageImageFit::cover) json["f"] = "cover";
  if (height != 0) json["h"] = height;
  return json;
}

PageImage PageImage::fromJson(const Json& value) {
  PageImage image;
  if (!value.is_object()) return image;
  const Json* path = jsonMember(value, "p");
  if (path && path->is_string()) image.path = fromUtf8(path->get_ref<const std::string&>());
  const Json* fit = jsonMember(value, "f");
  // Any text other than "cover", in exactly this case, leaves the fit at contain.
  if (fit && fit->is_string() && fit->get_ref<const std::string&>() == "cover") {
    image.fit = PageImageFit::cover;
  }
  const auto height = finiteNumber(jsonMember(value, "h"));
  // Zero and negative heights stay automatic; positive ones are clamped, so 10 becomes 40 and 2000
  // becomes 900.
  if (height && *height > 0) image.height = std::clamp(*height, 40.0, 900.0);
  return image;
}

}  // namespace nolvex
