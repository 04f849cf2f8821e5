#pragma once
// The input of the playhead's teardrop on the ruler: a press holds it (the pill shows the precise
// time while the pointer is down), a tap opens or closes the clock pill, and a long press is taken
// and does nothing.

#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>

namespace nolvex {

class Container;
struct CanvasLayout;

class PlayheadHandle {
 public:
  explicit PlayheadHandle(Container& container) : container_(container) {}

  // The handle's hit box in canvas coordinates, none while the playhead is out of view.
  static std::optional<QRectF> hitBox(const CanvasLayout& layout);

  // Takes a press on the hit box at the event time `at` (ms); slop is how far the pointer may
  // wander and still tap.
  bool press(const CanvasLayout& layout, QPointF canvas, double slop, quint64 at);
  // Whether the pointer went down on the handle and is still down.
  bool pressed() const { return down_.has_value(); }
  void move(QPointF canvas);
  // Ends the press wherever the pointer is; a press shorter than the toolkit's long press that
  // stayed put toggles the pill.
  void release(quint64 at);
  // The pointer was taken away: the press ends without a tap.
  void cancel();

  // The words shown when the pointer rests on the handle.
  QString tooltip() const;

 private:
  struct Down {
    QPointF at;
    double slop;
    quint64 since;
    bool wandered = false;
  };

  void setHeld(bool held);

  Container& container_;
  std::optional<Down> down_;
};

}  // namespace nolvex
