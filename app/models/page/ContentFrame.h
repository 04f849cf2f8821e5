#pragma once
// The crop rectangle and PDF-export switch of a page's canvas drawing or a task's board.

#include <QRectF>
#include <optional>

#include "core/Json.h"

namespace nolvex {

// A crop in the coordinates of the framed content, kept as its four stored edges.
struct CropRect {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;

  QRectF toRectF() const { return QRectF(QPointF(left, top), QPointF(right, bottom)); }
};

struct ContentFrameChanges;

struct ContentFrame {
  // None means the whole content.
  std::optional<CropRect> crop;
  // Left out of the PDF export while the app still shows it.
  bool hidden = false;

  bool isDefault() const { return !crop && !hidden; }

  // "c": [left, top, right, bottom] only with a crop, "h": true only when hidden.
  Json toJson() const;
  // Never fails: a crop needs four finite numbers making a non-empty rectangle.
  static ContentFrame fromJson(const Json& value);
  ContentFrame copyWith(const ContentFrameChanges& changes) const;
};

struct ContentFrameChanges {
  std::optional<CropRect> crop;
  std::optional<bool> hidden;
  // Removes the crop, whatever crop says.
  bool clearCrop = false;
};

}  // namespace nolvex
