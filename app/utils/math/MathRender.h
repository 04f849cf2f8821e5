#pragma once
// TeX math source to a picture in one call, through a cache of laid-out formulas keyed by
// source, style, size, colour and device pixel ratio.

#include <QColor>
#include <QImage>
#include <QString>
#include <memory>
#include <optional>

#include "utils/math/MathBox.h"
#include "utils/math/MathLayout.h"
#include "utils/math/MathParser.h"

namespace nolvex::math {

struct RenderedMath {
  std::optional<MathParseError> error;  // set when the source does not parse; nothing drawn
  MathBox box;
  QImage image;       // the formula at the device pixel ratio (empty on an error)
  QPointF baseline;   // the box's origin inside the image, in logical pixels
  bool ok() const { return !error.has_value(); }
};

// Parses, lays out and paints `source`, or answers the cached result of an earlier call with
// the same arguments. Main thread only.
std::shared_ptr<const RenderedMath> renderMath(const QString& source, MathStyle style,
                                               double pixelSize, const QColor& colour,
                                               double devicePixelRatio = 1.0);

}  // namespace nolvex::math
