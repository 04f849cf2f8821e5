/*
 * Passes presses on the ruler strip to rules_ and carries out the actions that come back:
 * selecting a pin, moving its marker or placing a ping. press() must accept a point first, as it
 * fixes the strip origin that move() measures from. A single-shot timer supplies the long press,
 * and changed_ runs after every action carried out.
 */
#include "widgets/timeline/gestures/MarkerPinInput.h"

#include <QGuiApplication>
#include <QStyleHints>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "models/timeline/CanvasLayout.h"
#include "state/repository/MarkerStore.h"
#include "state/repository/TaskRepository.h"
#include "state/shell/Selection.h"
#include "state/timeline/TimelineModeCells.h"
#include "state/timeline/TimelineViewportNotifier.h"
#include "widgets/timeline/gestures/TimelineTaps.h"

namespace nolvex {

MarkerPinInput::MarkerPinInput(Container& container, std::function<void()> changed)
    : container_(container), changed_(std::move(changed)) {
  longPress_.setSingleShot(true);
  longPress_.setInterval(QGuiApplication::styleHints()->mousePressAndHoldInterval());
  QObject::connect(&longPress_, &QTimer::timeout, [this] {
    // The viewport is read when the timer fires, so the moment is worked out from the view as it
    // is then, not as it was at the press.
    if (const auto action = rules_.longPress(container_.read(timelineViewportProvider).state())) {
      carryOut(*action);
    }
  });
}

QRectF MarkerPinInput::stripOf(const CanvasLayout& layout) {
  return QRectF(layout.gutterWidth, 0, layout.laneAreaWidth, layout.rulerHeight);
}

bool MarkerPinInput::press(const CanvasLayout& layout, const std::vector<MarkerPin>& pins,
                           QPointF canvas, double slop) {
  const QRectF strip = stripOf(layout);
  if (!strip.contains(canvas)) return false;
  // Kept so that move() needs no layout and can follow the pointer beyond the strip.
  stripOrigin_ = strip.topLeft();
  rules_.press(canvas - stripOrigin_, pins, slop);
  // A long press drops a ping whatever the tool and whether or not the timeline is locked.
  longPress_.start();
  return true;
}

void MarkerPinInput::move(QPointF canvas) {
  const auto actions =
      rules_.move(canvas - stripOrigin_, container_.read(timelineViewportProvider).state());
  // Stopped before the actions run, so a press that has become a drag can't also fire as a long
  // press.
  if (!rules_.awaitingLongPress()) longPress_.stop();
  for (const MarkerPinAction& action : actions) carryOut(action);
}

void MarkerPinInput::release() {
  longPress_.stop();
  // Asked before release(), while the rules still hold the drag.
  const bool dragged = rules_.draggedId().has_value();
  if (const auto action = rules_.release()) carryOut(*action);
  // A let-go pin settles back to its size.
  if (dragged) changed_();
}

// Ends the drag without carrying out an action; moves already written stay.
void MarkerPinInput::cancel() {
  longPress_.stop();
  const bool dragged = rules_.draggedId().has_value();
  rules_.cancel();
  if (dragged) changed_();
}

void MarkerPinInput::carryOut(const MarkerPinAction& action) {
  switch (action.kind) {
    case MarkerPinAction::Kind::toggle: {
      // Toggling the pin already selected clears the ping selection, and another pin replaces it.
      // The general selection is emptied either way.
      const std::optional<QString> selected = container_.read(selectedPingIdProvider);
      container_.set(selectedPingIdProvider, selected == action.markerId
                                                 ? std::optional<QString>()
                                                 : std::optional<QString>(action.markerId));
      container_.read(selectionProvider).clear();
      break;
    }
    case MarkerPinAction::Kind::grab:
      // Unlike a toggle, grabbing a pin that is already selected keeps it selected.
      container_.read(selectionProvider).clear();
      container_.set(selectedPingIdProvider, std::optional<QString>(action.markerId));
      break;
    case MarkerPinAction::Kind::move: {
      // Every step of the drag is written; the live markers then draw the pin at its new moment.
      const Status moved = container_.read(taskRepositoryProvider)
                               ->markers()
                               .moveMarker(action.markerId, toLocalDateTime(action.time));
      // A failed write is only reported; changed_ still runs and later steps of the drag try
      // again.
      if (!moved) printDiagnostic(QStringLiteral("could not move the marker"), moved.error());
      break;
    }
    case MarkerPinAction::Kind::placePing:
      placePingAt(container_, action.time);
      break;
  }
  changed_();
}

}  // namespace nolvex
