#pragma once
// What the web API tells about a link: its title, description, site and a picture it serves.

#include <QString>
#include <optional>

#include "core/Json.h"

namespace nolvex {

struct LinkPreview {
  QString url;
  QString title;
  QString description;
  QString site;
  // Only a picture served by the API itself (its base address and "/").
  std::optional<QString> image;

  static std::optional<LinkPreview> fromJson(const Json& json, const QString& apiBase);

  bool operator==(const LinkPreview&) const = default;
};

}  // namespace nolvex
