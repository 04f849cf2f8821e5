#pragma once
// The input rules of the markers layer on the ruler strip: a tap on a pin selects it or, when it
// is the selected one, lets it go; a drag of a pin moves its marker along the time axis, writing
// at every step; a long press anywhere on the strip drops a ping there. Points are in ruler-strip
// coordinates (x from the lane area's left edge); the owner times the long press and carries out
// what the rules answer.

#include <QPointF>
#include <QString>
#include <optional>
#include <vector>

#include "models/timeline/Instant.h"
#include "models/timeline/MarkerPins.h"
#include "models/timeline/TimelineViewport.h"

namespace nolvex {

struct MarkerPinAction {
  enum class Kind {
    toggle,     // a tap: the pin becomes the selected ping, or none when it was
    grab,       // a drag began: the pin becomes the selected ping
    move,       // the dragged marker goes to `time`
    placePing,  // a long press: a new ping at `time`
  };
  Kind kind;
  QString markerId;  // all but placePing
  Instant time;      // move and placePing

  bool operator==(const MarkerPinAction&) const = default;
};

class MarkerPinGestures {
 public:
  // The pointer went down at that point; slop is how far it may wander and still tap.
  void press(QPointF at, const std::vector<MarkerPin>& pins, double slop);
  // The pointer moved while down: past the slop over a pin the drag starts, counted from the
  // press; every move of a drag places the marker under the view as it is now.
  std::vector<MarkerPinAction> move(QPointF at, const TimelineViewport& viewport);
  // The long-press time ran out with the pointer still down: a ping at the press's moment,
  // unless the pointer has wandered off first.
  std::optional<MarkerPinAction> longPress(const TimelineViewport& viewport);
  // The pointer came up: a tap on a pin toggles it; a drag ends without a further write.
  std::optional<MarkerPinAction> release();
  // The pointer was taken away: whatever was under way ends and nothing more is written.
  void cancel();

  bool pressed() const { return press_.has_value(); }
  // Whether the long-press time should still run.
  bool awaitingLongPress() const;
  // The marker being dragged, if any.
  std::optional<QString> draggedId() const;

 private:
  struct Press {
    QPointF at;
    double slop = 0;
    std::optional<QString> pinId;
    Instant pinTime;
    bool wandered = false;
    bool longPressed = false;
    bool dragging = false;
    double dragStartX = 0;
  };

  std::optional<Press> press_;
};

}  // namespace nolvex
