#include <QGuiApplication>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QTimer>
#include <QWheelEvent>

#include <QLineF>

#include "core/Clock.h"
#include "core/cells/Container.h"
#include "models/board/BoardItemKind.h"
#include "models/board/ConnectionGeometry.h"
#include "models/board/BoardItemX.h"
#include "state/board/BoardCells.h"
#include "state/board/MoodboardController.h"
#include "state/repository/BoardStore.h"
#include "state/repository/TaskRepository.h"
#include "widgets/board/MoodboardCanvas.h"

namespace nolvex {

namespace {

constexpr double kWheelNotchPan = 60;
constexpr qint64 kDoubleTapMs = 300;
constexpr double kDoubleTapDistance = 20;
constexpr double kConnectionHitPx = 10;

const std::vector<BoardConnection>& canvasConnectionsForInput(Container& container) {
  static const std::vector<BoardConnection> kNone;
  const auto& value = container.read(boardConnectionsProvider);
  if (value.status() != AsyncValue<BoardConnections>::Status::Data) return kNone;
  return value.value();
}
constexpr double kWheelZoomOut = 0.9;
constexpr double kWheelZoomIn = 1.1;

bool zoomModifier(Qt::KeyboardModifiers held) {
  return held.testFlag(Qt::ControlModifier) || held.testFlag(Qt::MetaModifier);
}

}  // namespace

Qt::KeyboardModifiers MoodboardCanvas::heldModifiers() const {
  return modifiers_ ? modifiers_() : QGuiApplication::queryKeyboardModifiers();
}

const std::vector<BoardItem>& MoodboardCanvas::storedItems() const {
  static const std::vector<BoardItem> kNone;
  const BoardItems* items = currentBoardItems(container_);
  return items ? *items : kNone;
}

void MoodboardCanvas::_selectWithGroup(const BoardItem& item) {
  MoodboardController& controller = container_.read(moodboardControllerProvider);
  const std::vector<BoardItem> members = groupMembers(storedItems(), item);
  if (members.size() >= 2) {
    QStringList ids;
    for (const BoardItem& member : members) ids.append(member.id);
    controller.selectItems(ids);
  } else {
    controller.selectItem(item.id);
  }
}

void MoodboardCanvas::_onTapDown(QPointF p) {
  MoodboardController& controller = container_.read(moodboardControllerProvider);
  const MoodboardState& board = controller.state();
  const QPointF b = board.viewport.screenToBoard(p);
  const std::optional<BoardItem> hit = itemAt(storedItems(), b);
  if (board.connecting) {
    _handleConnectTap(hit);
    return;
  }
  const std::optional<QDateTime> lastAt = state_._lastTapAt;
  const std::optional<QPointF> lastPosition = state_._lastTapPosition;
  const QDateTime now = container_.read(clockProvider)->now();
  state_._lastTapAt = now;
  state_._lastTapPosition = p;
  if (hit && lastAt && lastPosition && lastAt->msecsTo(now) < kDoubleTapMs &&
      QLineF(*lastPosition, p).length() < kDoubleTapDistance) {
    state_._lastTapAt.reset();
    state_._lastTapPosition.reset();
    const BoardItemKind kind = BoardItemX::itemKind(*hit);
    if (kind == BoardItemKind::note || kind == BoardItemKind::comment ||
        kind == BoardItemKind::section) {
      controller.beginEditing(hit->id);
    } else {
      _selectWithGroup(*hit);
    }
    return;
  }
  if (!hit) {
    QHash<QString, BoardItem> byId;
    for (const BoardItem& item : storedItems()) byId.insert(item.id, item);
    const std::optional<BoardConnection> line =
        connectionAt(canvasConnectionsForInput(container_), byId, b,
                     kConnectionHitPx / board.viewport.scale);
    if (line) {
      controller.selectConnection(line->id);
    } else {
      controller.clearSelection();
    }
    return;
  }
  if (zoomModifier(heldModifiers())) {
    controller.toggleItemSelection(hit->id);
    return;
  }
  if (board.isMultiSelect() && board.isSelected(hit->id)) return;
  _selectWithGroup(*hit);
  (void)container_.read(taskRepositoryProvider)->boards().bringBoardItemToFront(hit->id);
}

void MoodboardCanvas::_handleConnectTap(const std::optional<BoardItem>& hit) {
  MoodboardController& controller = container_.read(moodboardControllerProvider);
  if (!hit) {
    controller.setConnectFrom(std::nullopt);
    return;
  }
  const std::optional<QString> start = controller.state().connectFrom;
  if (!start) {
    controller.setConnectFrom(hit->id);
    return;
  }
  (void)container_.read(taskRepositoryProvider)->boards().connectBoardItems(*start, hit->id);
  controller.setConnectFrom(std::nullopt);
}

void MoodboardCanvas::_onTapUp(QPointF p) {
  const MoodboardState& board = container_.read(moodboardControllerProvider).state();
  if (board.connecting || zoomModifier(heldModifiers())) return;
  const std::optional<BoardItem> hit = itemAt(storedItems(), board.viewport.screenToBoard(p));
  if (!hit || !board.isMultiSelect() || !board.isSelected(hit->id)) return;
  _selectWithGroup(*hit);
  (void)container_.read(taskRepositoryProvider)->boards().bringBoardItemToFront(hit->id);
}

void MoodboardCanvas::_onPanStart(QPointF p) {
  const MoodboardState& board = container_.read(moodboardControllerProvider).state();
  if (board.connecting) {
    state_._dragMode = MoodboardDragMode::pan;
    state_._dragItemId.reset();
    return;
  }
  const QPointF b = board.viewport.screenToBoard(p);
  const std::optional<BoardItem> hit = itemAt(storedItems(), b);
  if (hit && !hit->locked && !(board.isMultiSelect() && board.isSelected(hit->id))) {
    state_._dragMode = MoodboardDragMode::move;
    state_._dragItemId = hit->id;
    state_._dragStartPosition = BoardItemX::position(*hit);
    state_._dragStartSize.reset();
    state_._dragDelta = QPointF();
    _selectWithGroup(*hit);
    (void)container_.read(taskRepositoryProvider)->boards().bringBoardItemToFront(hit->id);
    update();
    return;
  }
  state_._dragMode = MoodboardDragMode::pan;
  state_._dragItemId.reset();
}

void MoodboardCanvas::_onPanUpdate(QPointF d, QPointF) {
  MoodboardController& controller = container_.read(moodboardControllerProvider);
  switch (state_._dragMode) {
    case MoodboardDragMode::none:
      return;
    case MoodboardDragMode::pan:
      controller.panBy(d);
      return;
    default:
      state_._dragDelta += d / controller.state().viewport.scale;
      update();
  }
}

void MoodboardCanvas::_endDrag() {
  const bool snap = snapping();
  if (state_._dragMode == MoodboardDragMode::move && state_._dragItemId &&
      !state_._dragDelta.isNull()) {
    bool onBoard = false;
    for (const BoardItem& item : storedItems()) onBoard = onBoard || item.id == *state_._dragItemId;
    const std::optional<QPointF> live = state_._livePosition(snap);
    if (onBoard && live) {
      (void)container_.read(taskRepositoryProvider)->boards().moveBoardItem(*state_._dragItemId,
                                                                            *live);
    }
  }
  state_.resetDrag();
  update();
}

void MoodboardCanvas::_handleScroll(QPointF at, QPointF delta) {
  MoodboardController& controller = container_.read(moodboardControllerProvider);
  if (zoomModifier(heldModifiers())) {
    controller.zoomAt(at, delta.y() > 0 ? kWheelZoomOut : kWheelZoomIn);
    return;
  }
  controller.panBy(-delta);
}

void MoodboardCanvas::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  const qint64 pressedAt = static_cast<qint64>(event->timestamp());
  gestures_.press(event->position(), pressedAt);
  QTimer::singleShot(BoardGestureRecogniser::kPressDelayMs, this, [this, pressedAt] {
    gestures_.held(pressedAt + BoardGestureRecogniser::kPressDelayMs);
  });
}

void MoodboardCanvas::mouseMoveEvent(QMouseEvent* event) {
  if (gestures_.pressed()) {
    gestures_.move(event->position(), event->timestamp());
    return;
  }
  const MoodboardState& board = container_.read(moodboardControllerProvider).state();
  if (board.connecting && board.connectFrom) {
    container_.read(moodboardControllerProvider).setCursor(event->position());
  }
}

void MoodboardCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  gestures_.release(event->position(), event->timestamp());
}

void MoodboardCanvas::wheelEvent(QWheelEvent* event) {
  // Scrolled down, the wheel's angle is negative; the scroll's own delta points down the page.
  QPointF delta = -QPointF(event->pixelDelta());
  if (delta.isNull()) delta = -QPointF(event->angleDelta()) / 120.0 * kWheelNotchPan;
  _handleScroll(event->position(), delta);
  event->accept();
}

bool MoodboardCanvas::event(QEvent* event) {
  if (event->type() == QEvent::NativeGesture) {
    auto* gesture = static_cast<QNativeGestureEvent*>(event);
    if (gesture->gestureType() == Qt::ZoomNativeGesture) {
      container_.read(moodboardControllerProvider)
          .zoomAt(gesture->position(), 1 + gesture->value());
      return true;
    }
  }
  return QWidget::event(event);
}

}  // namespace nolvex
