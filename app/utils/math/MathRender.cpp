/*
 * Runs source through parsing, layout and painting and keeps the outcome, errors included, in one
 * cache shared by all calls. A repeated call with the same arguments gets the same object back.
 */
#include "utils/math/MathRender.h"

#include <QCache>

#include "utils/math/MathPainter.h"

namespace nolvex::math {
namespace {

constexpr int kMathCacheEntries = 256;

using MathCache = QCache<QString, std::shared_ptr<const RenderedMath>>;

MathCache& mathCache() {
  static MathCache cache(kMathCacheEntries);
  return cache;
}

// The source goes last because it may itself contain `|`. Size 16, opaque black, ratio 1.5 and
// source x under style value 0 give `0|16|ff000000|1.5|x`.
QString mathCacheKey(const QString& source, MathStyle style, double pixelSize,
                     const QColor& colour, double ratio) {
  return QString::number(static_cast<int>(style)) + QLatin1Char('|') +
         QString::number(pixelSize) + QLatin1Char('|') + QString::number(colour.rgba(), 16) +
         QLatin1Char('|') + QString::number(ratio) + QLatin1Char('|') + source;
}

}  // namespace

std::shared_ptr<const RenderedMath> renderMath(const QString& source, MathStyle style,
                                               double pixelSize, const QColor& colour,
                                               double devicePixelRatio) {
  const QString key = mathCacheKey(source, style, pixelSize, colour, devicePixelRatio);
  if (const auto* cached = mathCache().object(key)) return *cached;
  auto rendered = std::make_shared<RenderedMath>();
  MathParse parse = parseMath(source);
  if (!parse.ok()) {
    rendered->error = parse.error;
  } else {
    rendered->box = layoutMath(parse.list, style, pixelSize);
    rendered->image = renderMathImage(rendered->box, colour, devicePixelRatio);
    // Bounds starting at (-1, -12) put the origin at (1, 12) in the image.
    rendered->baseline = -mathBounds(rendered->box).topLeft();
  }
  std::shared_ptr<const RenderedMath> result = std::move(rendered);
  // The cache owns this pointer and may delete it on eviction; callers hold their own share.
  mathCache().insert(key, new std::shared_ptr<const RenderedMath>(result));
  return result;
}

}  // namespace nolvex::math
