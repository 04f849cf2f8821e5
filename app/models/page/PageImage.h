#pragma once
// The picture of an image block: its file path, how it fits and its height.

#include <QString>

#include "core/Json.h"

namespace nolvex {

enum class PageImageFit { contain, cover };

struct PageImage {
  // The stored picture's file path, kept as given; this layer never opens it.
  QString path;
  PageImageFit fit = PageImageFit::contain;
  // 0 means automatic; otherwise 40 … 900 logical pixels.
  double height = 0;

  bool hasPicture() const { return !path.trimmed().isEmpty(); }
  double drawHeight() const { return height > 0 ? height : 220; }

  // Only the keys that differ from the default; the default image gives {}.
  Json toJson() const;
  // Never fails: a non-object gives the default image.
  static PageImage fromJson(const Json& value);
};

}  // namespace nolvex
