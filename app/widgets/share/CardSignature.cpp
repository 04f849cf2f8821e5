/*
 * Supplies a signature picture that is loaded on first need, and paints it over a thin fading
 * rule. The height query and the painting test the same scope and source, so a layout reserves
 * room exactly when there is something to paint.
 */
#include "widgets/share/CardSignature.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

#include "utils/AssetBundle.h"

namespace nolvex {

CardSignatureSource::CardSignatureSource(Loader loader) : loader_(std::move(loader)) {}

const std::optional<QImage>& CardSignatureSource::picture() {
  // Simultaneous first callers wait for the one load. A loader that returns nothing counts as
  // done, while one that throws leaves the flag unset and runs again on the next call.
  std::call_once(once_, [this] {
    std::optional<QImage> loaded = loader_ ? loader_() : std::nullopt;
    if (loaded && !loaded->isNull()) picture_ = std::move(loaded);
  });
  return picture_;
}

CardSignatureSource& CardSignatureSource::forThisRun() {
  static CardSignatureSource source([]() -> std::optional<QImage> {
    const std::optional<QByteArray> bytes = readAsset(QStringLiteral("assets/brand/signature.png"));
    if (!bytes) return std::nullopt;
    QImage image = QImage::fromData(*bytes, "PNG");
    if (image.isNull()) return std::nullopt;
    return image;
  });
  return source;
}

double cardSignatureHeight(const CardMarkScope& scope, CardSignatureSource& source) {
  // The scope is tested first, so a hidden signature does not trigger the load. When shown, the
  // height is 34 + 4 + 0.7 = 38.7.
  if (!scope.shown || !source.picture()) return 0;
  return kSignatureHeight + kSignatureGap + kSignatureRuleHeight;
}

void paintCardSignature(QPainter& painter, QPointF at, double width, const CardMarkScope& scope,
                        CardSignatureSource& source, bool centred) {
  if (!scope.shown) return;
  const std::optional<QImage>& picture = source.picture();
  if (!picture) return;
  // The tighter side decides the scale: a 400 × 100 picture in a width of 100 becomes 100 × 25.
  // The rule still sits 38 below the top, so the reserved height holds.
  const QSizeF fitted =
      QSizeF(picture->size()).scaled(QSizeF(width, kSignatureHeight), Qt::KeepAspectRatio);
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const double ruleWidth = std::min(kSignatureRuleWidth, width);
  const double pictureLeft = centred ? at.x() + (width - fitted.width()) / 2 : at.x();
  const double ruleLeft = centred ? at.x() + (width - ruleWidth) / 2 : at.x();
  painter.drawImage(QRectF(QPointF(pictureLeft, at.y()), fitted), *picture);
  const QRectF rule(ruleLeft, at.y() + kSignatureHeight + kSignatureGap, ruleWidth,
                    kSignatureRuleHeight);
  QLinearGradient fade(rule.topLeft(), rule.topRight());
  fade.setColorAt(0.0, QColor(255, 255, 255, 0));
  fade.setColorAt(0.5, QColor(255, 255, 255, 87));
  fade.setColorAt(1.0, QColor(255, 255, 255, 0));
  painter.fillRect(rule, fade);
  painter.restore();
}

}  // namespace nolvex
