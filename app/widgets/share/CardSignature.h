#pragma once
// The small signature picture at the foot of every card, and the scope through which a sheet
// says whether its card shows it.

#include <QImage>
#include <QPointF>
#include <functional>
#include <mutex>
#include <optional>

class QPainter;

namespace nolvex {

// Whether the signature shows on the cards painted under it; shown where no sheet says else.
struct CardMarkScope {
  bool shown = true;
  bool operator==(const CardMarkScope&) const = default;
};

// The signature picture, asked for once and remembered, loaded or not: a failed load is never
// retried in the run.
class CardSignatureSource {
 public:
  using Loader = std::function<std::optional<QImage>()>;
  explicit CardSignatureSource(Loader loader);

  // The picture, or none when it could not be loaded.
  const std::optional<QImage>& picture();

  // The run's source, reading "assets/brand/signature.png" from the asset bundle.
  static CardSignatureSource& forThisRun();

 private:
  Loader loader_;
  std::once_flag once_;
  std::optional<QImage> picture_;
};

inline constexpr double kSignatureHeight = 34;
inline constexpr double kSignatureGap = 4;
inline constexpr double kSignatureRuleWidth = 96;
inline constexpr double kSignatureRuleHeight = 0.7;

// The height the signature takes under the scope: none when hidden or without a picture.
double cardSignatureHeight(const CardMarkScope& scope, CardSignatureSource& source);

// Paints the signature (picture, gap, fading rule) with its top-left at `at`, no wider than
// `width`, each line at the left or centred; nothing when hidden or without a picture.
void paintCardSignature(QPainter& painter, QPointF at, double width, const CardMarkScope& scope,
                        CardSignatureSource& source, bool centred = false);

}  // namespace nolvex
