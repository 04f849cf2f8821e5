#pragma once
// Paints one frame of a live scene: the kind's background and particle routines, each in its
// own depth layer so that the parallax moves them apart. Holds no clock and no state.

#include <QPointF>
#include <QSizeF>
#include <functional>

#include "theme/LiveSceneKind.h"
#include "widgets/scenes/SceneRoutine.h"

class QImage;

namespace nolvex {

class DrawCanvas;

// The background and particle routine of a kind; none where the kind's drawing does not exist.
struct LiveSceneRoutines {
  scene::SceneRoutine background = nullptr;
  scene::SceneRoutine particles = nullptr;
};
LiveSceneRoutines liveSceneRoutines(LiveSceneKind kind);

class LiveScenePainter {
 public:
  // Depths in pixels: how far each layer is enlarged and shifted at full parallax.
  static constexpr double kBackgroundDepth = 6;
  static constexpr double kParticleDepth = 16;

  LiveScenePainter(LiveSceneKind kind, bool showBackground, bool showParticles)
      : kind_(kind), showBackground_(showBackground), showParticles_(showParticles) {}

  LiveSceneKind kind() const { return kind_; }
  bool showBackground() const { return showBackground_; }
  bool showParticles() const { return showParticles_; }

  // Draws the frame at scene time t with the parallax (each component in -1..1); nothing when
  // the area is empty. Both layers see the same t.
  void paint(DrawCanvas& canvas, QSizeF size, double t, QPointF parallax) const;
  // Clears the image and paints the frame over its whole logical size.
  void paintInto(QImage& image, double t, QPointF parallax) const;

  // True when kind or either flag differ; time and parallax repaint on their own.
  bool shouldRepaint(const LiveScenePainter& old) const;

  // Runs draw enlarged about the centre by `depth` pixels on each side of the shorter axis and
  // shifted against the parallax by `depth` layer pixels; untransformed at parallax (0, 0) or
  // at a parallax that is not finite.
  static void withDepth(DrawCanvas& canvas, QSizeF size, QPointF parallax, double depth,
                        const std::function<void()>& draw);

 private:
  LiveSceneKind kind_;
  bool showBackground_;
  bool showParticles_;
};

}  // namespace nolvex
