#pragma once
// Draws the whole Bubble Pop board each frame: the dark sky with its drifting glows, the bubbles
// and the bursts with their rings, particles and streak labels.

#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <array>
#include <QString>
#include <optional>
#include <unordered_map>
#include <vector>

#include "widgets/game/PopBoard.h"

class QPainter;

namespace nolvex {

class PopPainter {
 public:
  struct Glow {
    QPointF centre;
    double radius = 0;
  };
  struct Ring {
    double radius = 0;
    double width = 0;
    double opacity = 0;
  };
  struct Particle {
    QPointF centre;
    double radius = 0;
    double opacity = 0;
  };
  struct Label {
    QString text;
    double pixelSize = 0;
  };

  // Glow i at the clock T (seconds) on a board of that size.
  static Glow glowOf(int i, double T, const QSizeF& size);
  // The burst's ring; none from 0.35 s on.
  static std::optional<Ring> ringOf(const PopBurst& burst);
  // The same dots on every frame for the same burst and age.
  static std::vector<Particle> particlesOf(const PopBurst& burst);
  // "+5" for a golden burst, "×n" from a streak of 3; none otherwise.
  static std::optional<Label> labelOf(const PopBurst& burst);

  void paint(QPainter& painter, const QSizeF& size, const std::vector<PopBubble>& bubbles,
             const std::vector<PopBurst>& bursts, double T) const;

 private:
  // The sky and the glow discs depend only on the board's size: drawn once per size, then
  // copied and blended each frame, far cheaper than evaluating their gradients per pixel.
  void prepare(const QSizeF& size) const;
  // A bubble drawn once at its radius, hue and pixel ratio: its gradients cost far more than
  // copying the finished picture, squashed, each frame.
  struct BubbleSprite {
    QImage image;
    double extent = 0;  // from the centre to the picture's edge, logical pixels
    quint64 lastFrame = 0;
  };
  static constexpr double kSpriteHueStep = 6;
  static constexpr std::size_t kMostSprites = 256;
  static constexpr int kSpritesPerFrame = 2;

  void _bubble(QPainter& painter, const QPointF& centre, bool golden, double r, double h,
               double w) const;
  const BubbleSprite& spriteOf(bool golden, double r, double h, double ratio) const;
  // The bubble around the painter's origin.
  void drawBubble(QPainter& painter, bool golden, double r, double h) const;
  void _burst(QPainter& painter, const PopBurst& burst) const;

  mutable QSizeF preparedFor_;
  mutable QImage sky_;
  mutable std::array<QImage, 7> glows_;
  mutable std::unordered_map<quint64, BubbleSprite> sprites_;
  mutable int redrawnThisFrame_ = 0;
  mutable quint64 frame_ = 0;
};

}  // namespace nolvex
