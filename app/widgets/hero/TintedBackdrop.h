#pragma once
// The dashboard backdrop's wrapper: follows the bunny's coat with a hue rotation, then applies
// the tuning's colour filter and opacity, all in one colour-matrix pass over the rendered
// backdrop, and no pass at all when none of them changes anything; a marble drawn on the GPU
// takes the same matrix in a shader pass of its own. It keeps the frame it drew, so the tiles'
// glass need not paint the backdrop a second time.

#include <QImage>
#include <QWidget>
#include <vector>

#include "theme/AmbientTuning.h"
#include "widgets/common/draw/ColorMatrix.h"

namespace nolvex {

// The matrices, innermost first, and the opacity that tint a backdrop.
struct BackdropTint {
  std::vector<ColorMatrix> matrices;
  double opacity = 1;

  // A hue rotation by the shift when it exceeds the threshold, the tuning's colour filter, and
  // the tuning's opacity when below 1.
  static BackdropTint of(const AmbientTuning& tuning, double hueShift);
  bool changesAnything() const { return !matrices.empty() || opacity < 1; }
};

class TintedBackdrop final : public QWidget {
  Q_OBJECT

 public:
  // Takes the backdrop view as its child, filling it.
  TintedBackdrop(QWidget* backdrop, const AmbientTuning& tuning, double hueShift,
                 QWidget* parent = nullptr);

  QWidget* backdrop() const { return backdrop_; }
  // Replaces the backdrop view (the old one is retired).
  void setBackdrop(QWidget* backdrop);
  void setTint(const AmbientTuning& tuning, double hueShift);
  const BackdropTint& tint() const { return tint_; }
  // Whether the backdrop shows tinted.
  bool tinting() const { return tint_.changesAnything(); }
  // What of the tint this wrapper's own colour pass applies: all of it, or nothing for a backdrop
  // that tints itself.
  const BackdropTint& ownPass() const { return pass_; }
  // The backdrop as last drawn, tinted, in device pixels; null before the first drawing since
  // a change, and for a marble drawn on the GPU.
  const QImage& lastFrame() const { return lastFrame_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refreshEffect();

  QWidget* backdrop_;
  BackdropTint tint_;
  BackdropTint pass_;
  QImage lastFrame_;
};

}  // namespace nolvex
