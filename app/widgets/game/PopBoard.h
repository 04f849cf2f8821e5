#pragma once
// What the Bubble Pop board holds: its bubbles and the bursts popped bubbles leave.

#include <QPointF>
#include <cmath>

namespace nolvex {

struct PopBubble {
  double x = 0;  // centre before the sway
  double y = 0;
  double radius = 0;
  double speed = 0;  // rise, pixels a second
  double phase = 0;  // radians
  double hue = 0;    // degrees at birth
  bool golden = false;
  double age = 0;  // seconds

  // The drawn centre: a slow sideways sway of 35 % of the radius.
  QPointF at() const { return QPointF(x + std::sin(age * 0.9 + phase) * radius * 0.35, y); }
};

struct PopBurst {
  QPointF at;
  double radius = 0;
  double hue = 0;
  bool golden = false;
  int combo = 1;  // the streak the pop reached
  int seed = 0;   // 0 … 999, the particles' pattern
  double age = 0;
};

}  // namespace nolvex
