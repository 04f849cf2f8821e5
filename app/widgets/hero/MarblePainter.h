#pragma once
// Feeds the marble program its five uniforms and fills an area with it; and the still gradient
// shown while there is no program.

#include <QSizeF>
#include <memory>

class QPainter;

namespace nolvex {

class MarbleShader;

class MarblePainter {
 public:
  MarblePainter(std::shared_ptr<MarbleShader> shader, double time, double speed, bool mono)
      : shader_(std::move(shader)), time_(time), speed_(speed), mono_(mono) {}

  // Nothing for an empty size; else sets width, height, time, speed and mono (exactly 1 or 0)
  // by index and fills the rectangle from the origin to the size.
  void paint(QPainter& painter, QSizeF size) const;
  // True when the time, speed, mono or the program instance differ.
  bool shouldRepaint(const MarblePainter& old) const;

 private:
  std::shared_ptr<MarbleShader> shader_;
  double time_;
  double speed_;
  bool mono_;
};

// The diagonal gradient from the top left to the bottom right shown until the program is ready
// (or when it is missing or broken).
void paintMarbleStandIn(QPainter& painter, QSizeF size, bool mono);

}  // namespace nolvex
