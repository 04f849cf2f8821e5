#include "widgets/common/icons/IconGlyph.h"

#include <QFont>
#include <QHash>
#include <QPixmap>
#include <cmath>

#include "theme/BundledFonts.h"

namespace nolvex {
namespace {

constexpr int kMaxGlyphs = 512;

// Shaping an icon's ligature costs far more than drawing it: each glyph is drawn once per name,
// size and colour and kept.
const QPixmap& glyphPixmap(const QString& name, int size, QRgb color, qreal pixelRatio) {
  static QHash<QString, QPixmap> glyphs;
  const QString key = QStringLiteral("%1/%2/%3/%4").arg(name).arg(size).arg(color).arg(pixelRatio);
  if (auto found = glyphs.find(key); found != glyphs.end()) return *found;
  if (glyphs.size() >= kMaxGlyphs) glyphs.clear();
  QPixmap pixmap(QSize(size, size) * pixelRatio);
  pixmap.setDevicePixelRatio(pixelRatio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  QFont font(kIconFontFamily);
  font.setPixelSize(size);
  painter.setFont(font);
  painter.setPen(QColor::fromRgba(color));
  painter.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, name);
  return *glyphs.insert(key, pixmap);
}

}  // namespace

void drawIconGlyph(QPainter& painter, const QString& name, QPointF topLeft, double size,
                   const QColor& color) {
  const int pixels = std::max(1, static_cast<int>(std::lround(size)));
  // Drawn at the target's own pixel ratio and on whole pixels, so the glyph is copied, never
  // resampled.
  const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  painter.drawPixmap(topLeft.toPoint(), glyphPixmap(name, pixels, color.rgba(), ratio));
}

}  // namespace nolvex
