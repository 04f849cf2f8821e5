/*
 * Turns user actions on the moodboard into new view states. Nearly every operation names the
 * fields it changes and goes through publish, which merges them over the current state; reset
 * instead builds a fresh state and carries over the viewport. Selected cards and a selected
 * connection exclude each other in the select operations, and the zoom and drop calculations rely
 * on the size given to setViewSize.
 */
#include "state/board/MoodboardController.h"

namespace nolvex {

namespace {

// A typed none, needed because the change fields are nested optionals: this one fills the outer
// optional and clears the field, whereas a bare std::nullopt would leave the outer one empty and
// keep the old value.
const std::optional<QString> kNoBoardId;

}  // namespace

void MoodboardController::publish(const MoodboardStateChanges& changes) {
  setState(state().copyWith(changes));
}

void MoodboardController::reset() {
  // The view size falls back to zero too, so viewCentre gives (0, 0) until setViewSize is called
  // again.
  MoodboardState fresh;
  fresh.viewport = state().viewport;
  setState(std::move(fresh));
}

void MoodboardController::clearSelection() {
  publish({.selectedItemIds = QStringList(),
           .selectedConnectionId = kNoBoardId,
           .editingId = kNoBoardId});
}

void MoodboardController::selectItem(const QString& id) {
  const bool keepEditing = state().editingId == id;
  publish({.selectedItemIds = QStringList{id},
           .selectedConnectionId = kNoBoardId,
           .editingId = keepEditing ? state().editingId : kNoBoardId});
}

void MoodboardController::selectItems(const QStringList& ids) {
  QStringList unique;
  for (const QString& id : ids) {
    if (!unique.contains(id)) unique.append(id);
  }
  publish({.selectedItemIds = unique, .selectedConnectionId = kNoBoardId, .editingId = kNoBoardId});
}

// With a and b selected and b being edited, toggling c gives a, b, c and keeps the edit; toggling
// b leaves only a and ends it.
void MoodboardController::toggleItemSelection(const QString& id) {
  QStringList ids = state().selectedItemIds;
  if (!ids.removeOne(id)) ids.append(id);
  const bool keepEditing = state().editingId && ids.contains(*state().editingId);
  publish({.selectedItemIds = ids,
           .selectedConnectionId = kNoBoardId,
           .editingId = keepEditing ? state().editingId : kNoBoardId});
}

void MoodboardController::selectConnection(const QString& id) {
  publish({.selectedItemIds = QStringList(),
           .selectedConnectionId = std::optional<QString>(id),
           .editingId = kNoBoardId});
}

void MoodboardController::beginEditing(const QString& id) {
  publish({.selectedItemIds = QStringList{id}, .editingId = std::optional<QString>(id)});
}

void MoodboardController::endEditing() {
  publish({.editingId = kNoBoardId});
}

void MoodboardController::toggleConnecting() {
  publish({.connecting = !state().connecting,
           .connectFrom = kNoBoardId,
           .cursor = std::optional<QPointF>()});
}

void MoodboardController::setConnectFrom(const std::optional<QString>& id) {
  publish({.connectFrom = id});
}

void MoodboardController::setCursor(const std::optional<QPointF>& point) {
  publish({.cursor = point});
}

void MoodboardController::setViewSize(QSizeF size) {
  if (size == state().viewSize) return;
  publish({.viewSize = size});
}

QPointF MoodboardController::viewCentre() const {
  // In view coordinates, not board ones: a view of 800 by 600 gives (400, 300).
  return {state().viewSize.width() / 2, state().viewSize.height() / 2};
}

QPointF MoodboardController::dropPoint() const {
  return state().viewport.screenToBoard(viewCentre());
}

void MoodboardController::fitTo(const std::optional<QRectF>& rect) {
  // Fits to the size known at this moment, so setViewSize has to come first; a later resize does
  // not fit again.
  publish({.viewport = rect ? BoardViewport::fit(*rect, state().viewSize) : BoardViewport()});
}

void MoodboardController::zoomAt(QPointF focal, double factor) {
  publish({.viewport = state().viewport.zoomAt(focal, factor)});
}

void MoodboardController::zoomFromCentre(double factor) {
  zoomAt(viewCentre(), factor);
}

void MoodboardController::panBy(QPointF delta) {
  publish({.viewport = state().viewport.panBy(delta)});
}

const NotifierCell<MoodboardController> moodboardControllerProvider{
    "moodboardControllerProvider", [](Ref&) { return std::make_unique<MoodboardController>(); }};

}  // namespace nolvex
