/*
 * Turns mouse, wheel and pinch input into selection, connections, view changes and card or page
 * moves. Mouse presses, moves and releases are fed to gestures_, and the tap and pan handlers
 * decide what a gesture means from the card hit, the held modifiers and the controller's state.
 * _onPanStart picks a drag mode and records starting values in state_, _onPanUpdate adds up the
 * movement there, and _endDrag writes the result to the store and clears the drag. Stored
 * positions and sizes therefore stay as they were until the drag ends. Wheel and pinch bypass
 * gestures_ and change the view directly.
 */
#include <QGuiApplication>
#include <QLineF>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>

#include "core/Clock.h"
#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "models/board/BoardItemKind.h"
#include "models/board/BoardItemX.h"
#include "models/board/BoardLayout.h"
#include "models/board/ConnectionGeometry.h"
#include "models/task/TaskBlockX.h"
#include "state/board/BoardCells.h"
#include "state/board/MoodboardController.h"
#include "state/board/OpenBoard.h"
#include "state/repository/BoardStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "widgets/board/MoodboardCanvas.h"
#include "widgets/board/MoodboardLayers.h"

namespace nolvex {

namespace {

constexpr double kWheelNotchPan = 60;
constexpr qint64 kDoubleTapMs = 300;
constexpr double kDoubleTapDistance = 20;
// In view pixels: it is divided by the scale before use, so at scale 2 a line is caught within 5
// board units.
constexpr double kConnectionHitPx = 10;
constexpr double kResizeGripPx = 16;
constexpr double kArtboardLabelSlackPx = 4;

// The result is a reference, so the fallback is a static empty list that outlives the call. Until
// the connections have loaded, a tap can hit none of them.
const std::vector<BoardConnection>& canvasConnectionsForInput(Container& container) {
  static const std::vector<BoardConnection> kNone;
  const auto& value = container.read(boardConnectionsProvider);
  if (value.status() != AsyncValue<BoardConnections>::Status::Data) return kNone;
  return value.value();
}
constexpr double kWheelZoomOut = 0.9;
constexpr double kWheelZoomIn = 1.1;

// Both keys count because on macOS Qt reports Command as ControlModifier and the Control key as
// MetaModifier.
bool zoomModifier(Qt::KeyboardModifiers held) {
  return held.testFlag(Qt::ControlModifier) || held.testFlag(Qt::MetaModifier);
}

}  // namespace

// Without an injected source this asks the window system for the keys held now, not those held at
// the last event delivered.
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

// The checks run in a fixed order: connecting, double tap, empty board, modifier toggle, then
// plain selection. Each one returns, so a later check can rely on the earlier ones having failed.
void MoodboardCanvas::_onTapDown(QPointF p) {
  MoodboardController& controller = container_.read(moodboardControllerProvider);
  const MoodboardState& board = controller.state();
  const QPointF b = board.viewport.screenToBoard(p);
  const std::optional<BoardItem> hit = itemAt(storedItems(), b);
  // Leaving before the tap is recorded keeps taps made while connecting from counting as the first
  // half of a double tap.
  if (board.connecting) {
    _handleConnectTap(hit);
    return;
  }
  const std::optional<QDateTime> lastAt = state_._lastTapAt;
  const std::optional<QPointF> lastPosition = state_._lastTapPosition;
  const QDateTime now = container_.read(clockProvider)->now();
  state_._lastTapAt = now;
  state_._lastTapPosition = p;
  // Only the second tap has to land on a card. Taps 250 ms apart at (100, 100) and (112, 109) are
  // 15 view pixels apart and count as a double tap; at exactly 300 ms or 20 pixels they do not.
  if (hit && lastAt && lastPosition && lastAt->msecsTo(now) < kDoubleTapMs &&
      QLineF(*lastPosition, p).length() < kDoubleTapDistance) {
    // Forgetting the pair makes a third quick tap start a new pair instead of forming another
    // double tap with the second.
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
  // Connections are tried only when no card is hit, so a card wins over a line crossing it.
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
  // The selection is kept so that a drag from here can move all of it. If the press ends as a tap,
  // _onTapUp narrows the selection to this card or its group.
  if (board.isMultiSelect() && board.isSelected(hit->id)) return;
  _selectWithGroup(*hit);
  (void)container_.read(taskRepositoryProvider)->boards().bringBoardItemToFront(hit->id);
}

// The first card tapped becomes the start, the second is connected to it and the start is cleared,
// so the next tap begins a new pair. A tap on the empty board drops a pending start.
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
  // With the modifier held, _onTapDown has already toggled the card. Going on would replace the
  // multiple selection just built with this card or its group.
  if (board.connecting || zoomModifier(heldModifiers())) return;
  const std::optional<BoardItem> hit = itemAt(storedItems(), board.viewport.screenToBoard(p));
  if (!hit || !board.isMultiSelect() || !board.isSelected(hit->id)) return;
  _selectWithGroup(*hit);
  (void)container_.read(taskRepositoryProvider)->boards().bringBoardItemToFront(hit->id);
}

bool MoodboardCanvas::_onResizeHandle(const BoardItem& item, QPointF b, double scale) {
  // Dividing by the scale keeps the grip the same size on screen. At scale 2 half is 4 board
  // units, so a corner at x = 200 is gripped from 196 up to, but not including, 204.
  const double half = kResizeGripPx / scale / 2;
  const QPointF corner(item.x + item.width, item.y + item.height);
  return b.x() >= corner.x() - half && b.x() < corner.x() + half && b.y() >= corner.y() - half &&
         b.y() < corner.y() + half;
}

std::optional<QString> MoodboardCanvas::_artboardLabelAt(QPointF p) const {
  const std::optional<BoardLayout> layout = openTaskLayout();
  if (!layout) return std::nullopt;
  const BoardViewport& viewport = container_.read(moodboardControllerProvider).state().viewport;
  for (int i = static_cast<int>(layout->artboards.size()) - 1; i >= 0; --i) {
    const Artboard& page = layout->artboards[i];
    // The label box is tested in view coordinates, unlike the cards, so its slack needs no
    // division by the scale.
    const QRectF box = artboardLabelRect(page, i, viewport)
                           .adjusted(-kArtboardLabelSlackPx, -kArtboardLabelSlackPx,
                                     kArtboardLabelSlackPx, kArtboardLabelSlackPx);
    if (p.x() >= box.left() && p.x() < box.right() && p.y() >= box.top() && p.y() < box.bottom()) {
      return page.id;
    }
  }
  return std::nullopt;
}

// Picks the drag mode by priority: pan while connecting, the resize grip, a card, a page label,
// the Shift marquee, then pan. For a single card only one of the start position and start size is
// set, because the live values are computed from whichever is present.
void MoodboardCanvas::_onPanStart(QPointF p) {
  const MoodboardState& board = container_.read(moodboardControllerProvider).state();
  if (board.connecting) {
    state_._dragMode = MoodboardDragMode::pan;
    state_._dragItemId.reset();
    return;
  }
  const QPointF b = board.viewport.screenToBoard(p);
  const std::vector<BoardItem>& items = storedItems();
  // The grip comes before the card test because three quarters of its square lie outside the card,
  // where that test could miss the card. It works only with a single selected card that is not
  // locked.
  if (const std::optional<QString> one = board.selectedItemId()) {
    const auto selected = std::find_if(items.begin(), items.end(),
                                       [&](const BoardItem& item) { return item.id == *one; });
    if (selected != items.end() && !selected->locked &&
        _onResizeHandle(*selected, b, board.viewport.scale)) {
      state_._dragMode = MoodboardDragMode::resize;
      state_._dragItemId = selected->id;
      state_._dragStartSize = BoardItemX::size(*selected);
      state_._dragStartPosition.reset();
      state_._dragDelta = QPointF();
      update();
      return;
    }
  }
  const std::optional<BoardItem> hit = itemAt(items, b);
  // A locked card is not dragged: the press falls through to the page label, the marquee or the
  // pan, as on the empty board.
  if (hit && !hit->locked) {
    if (!board.isMultiSelect() || !board.isSelected(hit->id)) {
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
    // Each member's own start is recorded, so the whole group can follow one shared movement.
    // Locked members and ids with no stored row are left out and stay put.
    BoardPositions group;
    for (const QString& id : board.selectedItemIds) {
      const auto member = std::find_if(items.begin(), items.end(),
                                       [&](const BoardItem& item) { return item.id == id; });
      if (member != items.end() && !member->locked) {
        group.emplace_back(id, BoardItemX::position(*member));
      }
    }
    state_._groupStart = std::move(group);
    state_._dragMode = MoodboardDragMode::moveGroup;
    state_._dragItemId = hit->id;
    state_._dragStartPosition.reset();
    state_._dragStartSize.reset();
    state_._dragDelta = QPointF();
    update();
    return;
  }
  // Labels are tried after cards, so an unlocked card lying over a label is the one that moves.
  // The layout is fetched again because the label test returns only an id; if the page is not
  // found, the press goes on to the marquee or pan.
  if (const std::optional<QString> page = _artboardLabelAt(p)) {
    const std::optional<BoardLayout> layout = openTaskLayout();
    for (const Artboard& artboard : layout ? layout->artboards : QList<Artboard>()) {
      if (artboard.id != *page) continue;
      state_._dragMode = MoodboardDragMode::moveArtboard;
      state_._dragArtboardId = *page;
      state_._dragItemId.reset();
      state_._dragStartPosition = artboard.position;
      state_._dragStartSize.reset();
      state_._dragDelta = QPointF();
      update();
      return;
    }
  }
  // Shift matters only at the start of the drag; letting go of it later does not end the marquee.
  // Both corners are kept in board coordinates.
  if (heldModifiers().testFlag(Qt::ShiftModifier)) {
    state_._dragMode = MoodboardDragMode::marquee;
    state_._marqueeStart = b;
    state_._marqueeEnd = b;
    update();
    return;
  }
  state_._dragMode = MoodboardDragMode::pan;
  state_._dragItemId.reset();
}

void MoodboardCanvas::_onPanUpdate(QPointF d, QPointF at) {
  MoodboardController& controller = container_.read(moodboardControllerProvider);
  switch (state_._dragMode) {
    case MoodboardDragMode::none:
      return;
    case MoodboardDragMode::pan:
      controller.panBy(d);
      return;
    case MoodboardDragMode::marquee:
      // The far corner is taken from the pointer's position, not summed from the steps, so it
      // stays under the pointer.
      state_._marqueeEnd = controller.state().viewport.screenToBoard(at);
      update();
      return;
    case MoodboardDragMode::move:
    case MoodboardDragMode::resize:
    case MoodboardDragMode::moveGroup:
    case MoodboardDragMode::moveArtboard:
      // The movement is turned into board units: 30 view pixels at scale 0.5 are 60 units. The sum
      // is kept unsnapped, so small steps add up until they reach the next grid position.
      state_._dragDelta += d / controller.state().viewport.scale;
      update();
  }
}

// Reads the stored layout again at the drop and changes only the position of the named page, so
// the other pages are written back as they were read.
void MoodboardCanvas::storeArtboardMove(const QString& artboardId, QPointF position) {
  const std::optional<QString> taskId = container_.read(openBoardBlockProvider);
  if (!taskId) return;
  TaskRepository& repository = *container_.read(taskRepositoryProvider);
  const auto row = repository.tasks().getBlock(*taskId);
  // Two failures are told apart here: the read itself may fail, or it may succeed and find no row.
  if (!row || !row.value()) return;
  // A layout that cannot be read is left as stored: writing a fresh one would drop its pages.
  const auto layout = TaskBlockX::storedBoardLayout(**row);
  if (!layout) {
    printDiagnostic(QStringLiteral("could not read the board pages to move one"), layout.error());
    return;
  }
  QList<Artboard> pages = layout->artboards;
  bool found = false;
  for (Artboard& page : pages) {
    if (page.id != artboardId) continue;
    page = page.copyWith({.position = position});
    found = true;
  }
  // The page may have gone during the drag; nothing is written then.
  if (!found) return;
  (void)repository.boards().setBoardLayout(*taskId, layout->copyWith({.artboards = pages}));
}

void MoodboardCanvas::_endDrag() {
  const bool snap = snapping();
  const std::vector<BoardItem>& items = storedItems();
  // A card can leave the board while it is being dragged, so the ids recorded at the start are
  // checked against the rows there now.
  const auto onBoard = [&](const QString& id) {
    return std::any_of(items.begin(), items.end(),
                       [&](const BoardItem& item) { return item.id == id; });
  };
  BoardStore& boards = container_.read(taskRepositoryProvider)->boards();
  switch (state_._dragMode) {
    case MoodboardDragMode::marquee:
      if (state_._marqueeStart && state_._marqueeEnd) {
        // Normalizing allows a drag in any direction: from (300, 200) to (100, 50) gives left 100,
        // top 50, right 300, bottom 200.
        const QRectF r = QRectF(*state_._marqueeStart, *state_._marqueeEnd).normalized();
        QStringList caught;
        for (const BoardItem& item : items) {
          // Sections are left out, so a marquee drawn over one picks the cards on it and not the
          // section itself.
          if (BoardItemX::itemKind(item) == BoardItemKind::section) continue;
          const QRectF rect = BoardItemX::rect(item);
          // Partial overlap is enough, but touching edges are not. A marquee without width still
          // catches a card it runs through, which QRectF::intersects would refuse.
          if (rect.right() > r.left() && r.right() > rect.left() && rect.bottom() > r.top() &&
              r.bottom() > rect.top()) {
            caught.append(item.id);
          }
        }
        container_.read(moodboardControllerProvider).selectItems(caught);
      }
      break;
    case MoodboardDragMode::moveGroup:
      // A drag that ends where it began writes nothing. Without this check, snapping could shift
      // cards that were off the grid.
      if (const auto live = state_._liveGroupPositions(snap); live && !state_._dragDelta.isNull()) {
        BoardPositions still;
        for (const auto& entry : *live) {
          if (onBoard(entry.first)) still.push_back(entry);
        }
        // The group goes to the store in one call, and the label counts only the cards still
        // there: three left of four gives "Move 3 items".
        if (!still.empty()) {
          (void)boards.moveBoardItems(
              still, QStringLiteral("Move %1 items").arg(static_cast<qsizetype>(still.size())));
        }
      }
      break;
    case MoodboardDragMode::moveArtboard:
      if (const auto live = state_._livePosition(snap);
          live && state_._dragArtboardId && !state_._dragDelta.isNull()) {
        storeArtboardMove(*state_._dragArtboardId, *live);
      }
      break;
    case MoodboardDragMode::move:
    case MoodboardDragMode::resize:
      if (state_._dragItemId && !state_._dragDelta.isNull()) {
        const auto item = std::find_if(items.begin(), items.end(), [&](const BoardItem& row) {
          return row.id == *state_._dragItemId;
        });
        // The break leaves only the switch, so the drag is still reset below.
        if (item == items.end()) break;
        if (state_._dragMode == MoodboardDragMode::move) {
          if (const auto live = state_._livePosition(snap)) {
            (void)boards.moveBoardItem(item->id, *live);
          }
        } else if (const auto live = state_._liveSize(snap)) {
          (void)boards.resizeBoardItem(item->id, *live, BoardItemX::itemKind(*item));
        }
      }
      break;
    case MoodboardDragMode::none:
    case MoodboardDragMode::pan:
      break;
  }
  // Must follow the switch, since the live values are computed from the fields cleared here. It
  // runs for each mode, so nothing is left over for the next gesture.
  state_.resetDrag();
  update();
}

// A positive delta.y means scrolling down the page, which zooms out about the pointer. Panning
// uses the opposite sign because the content moves against the scroll.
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
  // The timer reports the moment it was due, on the same time scale as the event timestamps. It is
  // not cancelled on release, so held can be called after that press has ended. With this as its
  // context, Qt drops the call if the canvas is destroyed first.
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
  // With no press under way, movement matters only while a connection has a start but no end yet.
  // Qt sends such moves only if mouse tracking is on.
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
  // Mice without pixel deltas report angles, 120 units to a usual notch. One notch down is (0,
  // -120), which becomes a delta of (0, 60) and pans by (0, -60).
  if (delta.isNull()) delta = -QPointF(event->angleDelta()) / 120.0 * kWheelNotchPan;
  _handleScroll(event->position(), delta);
  event->accept();
}

bool MoodboardCanvas::event(QEvent* event) {
  if (event->type() == QEvent::NativeGesture) {
    auto* gesture = static_cast<QNativeGestureEvent*>(event);
    if (gesture->gestureType() == Qt::ZoomNativeGesture) {
      // Qt gives the pinch as a change relative to the last event, so a value of 0.05 becomes a
      // factor of 1.05.
      container_.read(moodboardControllerProvider)
          .zoomAt(gesture->position(), 1 + gesture->value());
      return true;
    }
  }
  return QWidget::event(event);
}

}  // namespace nolvex
