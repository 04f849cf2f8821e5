/*
 * Paints a board of cards, ropes and pages through a pan and zoom viewport, and follows the
 * providers it listens to. A change to the items, connections or controller state queues a view
 * step, brings the inline editor into line and asks for a repaint. The paint combines the stored
 * items with the drag held in state_, then draws from the grid up to the selection and badges.
 * Rendered cards, and the ropes that stay still during a drag, are kept as images and reused while
 * the inputs they were made from compare equal.
 */
#include "widgets/board/MoodboardCanvas.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QStyleHints>
#include <QPointer>
#include <QTimer>

#include "core/cells/Container.h"
#include "models/board/BoardItemKind.h"
#include "models/board/BoardItemX.h"
#include "models/board/BoardLayout.h"
#include "models/task/TaskBlockX.h"
#include "state/board/BoardCells.h"
#include "state/board/MoodboardController.h"
#include "state/board/OpenBoard.h"
#include "state/repository/TaskCells.h"
#include "theme/ColorMath.h"
#include "theme/ThemeColors.h"
#include "widgets/board/BoardCardEditorHost.h"
#include "widgets/board/BoardCardLook.h"
#include "widgets/board/BoardItemView.h"
#include "widgets/board/ConnectionPainter.h"
#include "widgets/board/MoodboardLayers.h"
#include "widgets/board/SelectionChrome.h"

namespace nolvex {

namespace {

// A static empty list lets callers hold a reference when the board has no items to give.
const std::vector<BoardItem>& noCanvasItems() {
  static const std::vector<BoardItem> kNone;
  return kNone;
}

// While the connections are loading or have failed, the board is drawn without ropes. The result
// is a reference, so paintEvent can keep its address while it draws.
const std::vector<BoardConnection>& canvasConnections(Container& container) {
  static const std::vector<BoardConnection> kNone;
  const auto& value = container.read(boardConnectionsProvider);
  if (value.status() != AsyncValue<BoardConnections>::Status::Data) return kNone;
  return value.value();
}

}  // namespace

MoodboardCanvas::MoodboardCanvas(Container& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      gestures_(BoardGestureSink{[this](QPointF p) { _onTapDown(p); },
                                 [this](QPointF p) { _onTapUp(p); },
                                 [this](QPointF p) { _onPanStart(p); },
                                 [this](QPointF d, QPointF at) { _onPanUpdate(d, at); },
                                 [this] { _endDrag(); }},
                QGuiApplication::styleHints()->startDragDistance()) {
  // Qt no longer clears the widget before painting, so paintEvent has to cover the whole area
  // itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  // A screen reader finds the cards by what they show, where they are drawn.
  describePaintedItems("nolvex::MoodboardCanvas", QStringLiteral("Board canvas"),
                       [](const QWidget& canvas) {
                         return static_cast<const MoodboardCanvas&>(canvas).shownCards();
                       });
  const auto repaint = [this](const auto&) {
    scheduleViewStep();
    syncEditor();
    update();
  };
  container_.listen(boardItemsProvider, this, repaint);
  container_.listen(boardConnectionsProvider, this, repaint);
  container_.listen(moodboardControllerProvider, this, repaint);
  container_.listen(themeColorsProvider, this, [this](const auto&) {
    // The cache's comparison in cardPixmap does not look at colours, so without this the cards
    // would keep the old theme.
    cardCache_.clear();
    update();
  });
  container_.listen(openBoardBlockProvider, this, [this](const auto&) {
    // The watch is tied to one task id and has to be moved when another board opens.
    watchOpenTask();
    update();
  });
  watchOpenTask();
}

MoodboardCanvas::~MoodboardCanvas() = default;

// The open task board's layout; none for the global board or a missing row. Views show the default
// layout for text that cannot be read; writers read the row afresh.
std::optional<BoardLayout> MoodboardCanvas::openTaskLayout() const {
  const std::optional<QString> taskId = container_.read(openBoardBlockProvider);
  if (!taskId) return std::nullopt;
  const auto& row = container_.read(blockStreamProvider(*taskId));
  if (row.status() != AsyncValue<std::optional<TaskBlock>>::Status::Data || !row.value()) {
    return std::nullopt;
  }
  return TaskBlockX::boardLayout(*row.value());
}

// Holding Alt turns snapping off. The keys come from modifiers_ when it is set, and otherwise from
// the keyboard's state at the moment of the call.
bool MoodboardCanvas::snapping() const {
  const Qt::KeyboardModifiers held =
      modifiers_ ? modifiers_() : QGuiApplication::queryKeyboardModifiers();
  return !held.testFlag(Qt::AltModifier);
}

void MoodboardCanvas::watchOpenTask() {
  const std::optional<QString> taskId = container_.read(openBoardBlockProvider);
  // Assigning replaces the previous task's subscription; with no task open, an empty one takes its
  // place.
  openTaskWatch_ = taskId ? container_.subscribe(blockStreamProvider(*taskId),
                                                 [this](const auto&) { update(); })
                          : Subscription();
}

// Runs at each paint, so watches already held are carried over and a subscription is made just for
// tasks new to the board. Watches left behind in the old map go when it is replaced at the end.
void MoodboardCanvas::watchCardTasks(const std::vector<BoardItem>& items) {
  std::unordered_map<QString, Subscription> kept;
  for (const BoardItem& item : items) {
    if (BoardItemX::itemKind(item) != BoardItemKind::task || item.content.isEmpty()) continue;
    // Two cards may show one task and share its watch. This test comes before the lookup because
    // the first card has already moved the watch out of the old map.
    if (kept.count(item.content)) continue;
    auto found = cardTaskWatches_.find(item.content);
    if (found != cardTaskWatches_.end()) {
      kept.emplace(item.content, std::move(found->second));
    } else {
      kept.emplace(item.content, container_.subscribe(blockStreamProvider(item.content),
                                                      [this](const auto&) { update(); }));
    }
  }
  cardTaskWatches_ = std::move(kept);
}

BoardCardEditorHost* MoodboardCanvas::editorHost() const { return editor_.data(); }

// Makes the inline editor match the controller's editingId: closes one that belongs to another
// card or to none, opens one if needed, and places it. It runs again on each change of items or
// controller state, so it must do no harm when nothing has changed.
void MoodboardCanvas::syncEditor() {
  MoodboardController& controller = container_.read(moodboardControllerProvider);
  const MoodboardState& board = controller.state();
  std::optional<BoardItem> edited;
  if (board.editingId) {
    for (const BoardItem& item : storedItems()) {
      if (item.id != *board.editingId) continue;
      const BoardItemKind kind = BoardItemX::itemKind(item);
      // Other kinds leave the result empty, as does an id no longer among the items, and an open
      // editor is then closed.
      if (kind == BoardItemKind::note || kind == BoardItemKind::comment ||
          kind == BoardItemKind::section) {
        edited = item;
      }
    }
  }
  if (editor_ && (!edited || editor_->itemId() != edited->id)) {
    // Taken off the member first: the write at the edit's end comes back here.
    BoardCardEditorHost* leaving = editor_;
    editor_ = nullptr;
    leaving->hide();
    leaving->cardView()->setEditing(false);
    // Deletion waits for the event loop, because this can be reached from a call made by the
    // editor itself: its callback ends the edit, and the controller's change leads back here.
    leaving->deleteLater();
  }
  if (!edited) return;
  if (!editor_) {
    const QString id = edited->id;
    editor_ = new BoardCardEditorHost(
        container_, *edited,
        [this, id] {
          MoodboardController& board = container_.read(moodboardControllerProvider);
          // The id is compared because a late call from an editor being closed must not end an
          // edit already begun on another card.
          if (board.state().editingId == id) board.endEditing();
        },
        this);
    editor_->show();
    editor_->setFocus(Qt::OtherFocusReason);
  }
  // Done for an editor that was already open too, so it follows its card when the board is panned
  // or zoomed.
  editor_->place(*edited, board.viewport);
}

void MoodboardCanvas::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  scheduleViewStep();
}

void MoodboardCanvas::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  scheduleViewStep();
}

// Several changes in one turn of the event loop lead to a single view step. The flag is cleared
// before the step runs, so a change made by the step can queue another.
void MoodboardCanvas::scheduleViewStep() {
  if (viewStepQueued_) return;
  viewStepQueued_ = true;
  QTimer::singleShot(0, this, [this] {
    viewStepQueued_ = false;
    viewStep();
  });
}

std::vector<PaintedItem> MoodboardCanvas::shownCards() const {
  std::vector<PaintedItem> shown;
  const MoodboardState& board = container_.read(moodboardControllerProvider).state();
  for (const BoardItem& item : storedItems()) {
    const QPointF topLeft = board.viewport.boardToScreen(BoardItemX::position(item));
    // Board sizes are scaled to the screen, so a card of 200 by 100 at scale 0.5 covers 100 by 50,
    // and the part outside the canvas is cut off. Cards with nothing left are not reported.
    const QRect inView =
        QRectF(topLeft, QSizeF(item.width, item.height) * board.viewport.scale)
            .toAlignedRect()
            .intersected(rect());
    if (inView.isEmpty()) continue;
    // What the card shows first: its label, the first line of its text, else its kind.
    QString name = item.label.trimmed();
    // A task card's content is the id of its task, not text to be read out.
    if (name.isEmpty() && BoardItemX::itemKind(item) != BoardItemKind::task) {
      name = item.content.section(QLatin1Char('\n'), 0, 0).trimmed();
    }
    if (name.isEmpty()) {
      name = BoardItemKindX::name(BoardItemX::itemKind(item));
      name[0] = name[0].toUpper();
    }
    shown.push_back({item.id, name, inView, board.selectedItemIds.contains(item.id)});
  }
  return shown;
}

// Tells the controller the canvas size and, once, fits the view to the content. A hidden canvas
// does nothing here, since showing it queues the step again.
void MoodboardCanvas::viewStep() {
  if (!isVisible()) return;
  MoodboardController& controller = container_.read(moodboardControllerProvider);
  controller.setViewSize(QSizeF(size()));
  const BoardItems* items = currentBoardItems(container_);
  // Leaving before the flag is set keeps the fit pending until there are items and a real size;
  // after that, later changes never move the user's view.
  if (state_._fitted || !items || items->empty() || width() <= 0 || height() <= 0) return;
  state_._fitted = true;
  controller.fitTo(visualContentBounds(*items));
}

// Returns the card rendered at this scale, painting it again when its row, scale or task differs
// from what the cached picture was made from. Position is part of the row, but panning is not, so
// a pan reuses the pictures and a zoom makes new ones.
const QPixmap& MoodboardCanvas::cardPixmap(const BoardItem& item, double scale) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  std::optional<TaskBlock> task;
  const BoardItemKind kind = BoardItemX::itemKind(item);
  if (kind == BoardItemKind::task && !item.content.isEmpty()) {
    const auto& row = container_.read(blockStreamProvider(item.content));
    // Until the task's row has loaded the card is drawn without one; its arrival makes the
    // comparison below fail and the card is painted again.
    if (row.status() == AsyncValue<std::optional<TaskBlock>>::Status::Data) task = row.value();
  }
  CardPixmap& entry = cardCache_[item.id];
  if (!entry.pixmap.isNull() && entry.row == item && entry.scale == scale && entry.task == task) {
    return entry.pixmap;
  }
  BoardItemPaintInputs inputs{colors};
  inputs.task = task;
  if (kind == BoardItemKind::image) {
    BoardPicture& picture = pictures_[item.content];
    const bool exists = QFileInfo(item.content).isFile();
    // When an image card is rendered, its file is loaded again if the path is new or the file has
    // appeared or gone since the last load.
    if (picture.path != item.content || picture.exists != exists) {
      picture = loadBoardPicture(item.content);
    }
    inputs.picture = &picture;
  }
  const double margin = BoardCardMetrics::kShadowMargin;
  // The margin on each side leaves room for the shadow, which falls outside the card's own
  // rectangle.
  const QSizeF full = BoardItemX::size(item) + QSizeF(2 * margin, 2 * margin);
  const double ratio = devicePixelRatioF() * scale;
  // One board unit takes scale times the screen's ratio in pixels: at scale 0.5 on a screen of
  // ratio 2, exactly one. The least size of 1 by 1 avoids a null pixmap, which cannot be painted
  // on.
  QPixmap pixmap((full * ratio).toSize().expandedTo(QSize(1, 1)));
  pixmap.setDevicePixelRatio(devicePixelRatioF());
  pixmap.fill(Qt::transparent);
  {
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pixmap already carries the screen's ratio, so the painter needs the board scale alone;
    // using the full ratio would apply the screen's share twice.
    painter.scale(scale, scale);
    painter.translate(margin, margin);
    paintBoardItem(painter, item, inputs);
  }
  ++cardRenders_;
  entry = CardPixmap{item, scale, std::move(task), std::move(pixmap)};
  return entry.pixmap;
}

void MoodboardCanvas::paintCard(QPainter& painter, const BoardItem& item,
                                const BoardViewport& viewport) {
  if (item.width <= 0 || item.height <= 0) return;
  const double margin = BoardCardMetrics::kShadowMargin;
  // The last call acts first on a point: the card is centred on the origin, turned, moved back,
  // scaled, then put in its place. For a card of 200 by 100 turned by half a circle at scale 0.5,
  // the corner (0, 0) goes to (-100, -50), (100, 50), (200, 100) and (100, 50) before the final
  // shift.
  QTransform transform;
  transform.translate(viewport.boardToScreen(BoardItemX::position(item)).x(),
                      viewport.boardToScreen(BoardItemX::position(item)).y());
  transform.scale(viewport.scale, viewport.scale);
  transform.translate(item.width / 2, item.height / 2);
  transform.rotateRadians(item.angle);
  transform.translate(-item.width / 2, -item.height / 2);
  const QRectF drawn(-margin, -margin, item.width + 2 * margin, item.height + 2 * margin);
  // Cards off the canvas are neither drawn nor rendered into the cache.
  if (!transform.mapRect(drawn).intersects(QRectF(rect()))) return;
  const QPixmap& pixmap = cardPixmap(item, viewport.scale);
  painter.save();
  painter.setTransform(transform, true);
  // An upright card was rendered at this very scale and needs no smoothing, while a turned one is
  // resampled.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, item.angle != 0);
  // The target is in board units and includes the shadow margin; the source is in the pixmap's own
  // pixels.
  painter.drawPixmap(drawn, pixmap, QRectF(QPointF(), pixmap.size()));
  painter.restore();
}

// Empty unless cards are being moved or resized, and paintRopes takes that as its sign that no
// drag affects the ropes.
QSet<QString> MoodboardCanvas::movingCardIds() const {
  QSet<QString> moving;
  if (state_._dragMode == MoodboardDragMode::moveGroup && state_._groupStart) {
    for (const auto& entry : *state_._groupStart) moving.insert(entry.first);
  } else if ((state_._dragMode == MoodboardDragMode::move ||
              state_._dragMode == MoodboardDragMode::resize) &&
             state_._dragItemId) {
    moving.insert(*state_._dragItemId);
  }
  return moving;
}

// During a drag, ropes with neither end on a moving card are painted once into an image, and the
// others are drawn afresh over it in each frame. With nothing moving, the ropes are painted
// directly.
void MoodboardCanvas::paintRopes(QPainter& painter, const ConnectionPainter& ropes,
                                 const std::vector<BoardConnection>& all,
                                 const std::vector<BoardItem>& stored) {
  const QSet<QString> moving = movingCardIds();
  if (moving.isEmpty()) {
    // Drops the image and the copies of the items and connections kept with it once the drag is
    // over.
    stillRopes_ = StillRopes();
    ropes.paint(painter);
    return;
  }
  std::vector<BoardConnection> still;
  std::vector<BoardConnection> following;
  for (const BoardConnection& connection : all) {
    const bool moves = moving.contains(connection.fromItemId) ||
                       moving.contains(connection.toItemId);
    (moves ? following : still).push_back(connection);
  }
  const QList<QColor> colours{ropes.cordColour, ropes.accentColour, ropes.labelInk,
                              ropes.labelFill};
  const qreal ratio = devicePixelRatioF();
  StillRopes& layer = stillRopes_;
  // The stored items are compared, not the dragged ones, whose positions change with each move and
  // would force a new image every time. Anything else that alters a still rope has to be added to
  // this test and to StillRopes.
  if (layer.image.isNull() || layer.viewport != ropes.viewport || layer.size != size() ||
      layer.ratio != ratio || layer.selected != ropes.selectedConnectionId ||
      layer.colours != colours || layer.moving != moving || layer.items != stored ||
      layer.connections != all) {
    QImage image((QSizeF(size()) * ratio).toSize().expandedTo(QSize(1, 1)),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
      QPainter layerPainter(&image);
      layerPainter.setClipRect(rect());
      ConnectionPainter stillPainter = ropes;
      stillPainter.connections = &still;
      // The rope being pulled out follows the cursor, so it must not be fixed in the image; the
      // painter for the following ropes still carries it.
      stillPainter.pendingFrom.reset();
      stillPainter.paint(layerPainter);
    }
    ++stillRopeRenders_;
    layer = StillRopes{std::move(image), ropes.viewport, size(), ratio,
                       ropes.selectedConnectionId, colours, moving, stored, all};
  }
  painter.drawImage(QPointF(0, 0), layer.image);
  ConnectionPainter followingPainter = ropes;
  followingPainter.connections = &following;
  followingPainter.paint(painter);
}

// Draws from back to front: grid, pages, ropes, cards, selection, marquee, then the hint and zoom
// badge. Moving a step changes what covers what.
void MoodboardCanvas::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  const MoodboardState& board = container_.read(moodboardControllerProvider).state();
  const BoardViewport& viewport = board.viewport;
  const BoardItems* stored = currentBoardItems(container_);
  const std::vector<BoardItem>& storedItems = stored ? *stored : noCanvasItems();
  watchCardTasks(storedItems);
  const bool snap = snapping();
  // The snap setting is read once per paint and used for cards and pages alike, so both follow the
  // same rule within a frame.
  const std::vector<BoardItem> live = state_.liveItems(storedItems, snap);
  QHash<QString, BoardItem> itemsById;
  itemsById.reserve(static_cast<qsizetype>(live.size()));
  for (const BoardItem& item : live) itemsById.insert(item.id, item);

  const std::optional<BoardLayout> layout = openTaskLayout();
  // An open task's layout may bring its own background colour; without one, the theme's is used.
  const QRgb background = layout && layout->backgroundColor
                              ? static_cast<QRgb>(*layout->backgroundColor)
                              : colors.background;
  const QSizeF area(size());
  QPainter painter(this);
  painter.setClipRect(rect());

  paintBoardGrid(painter, area,
                 BoardGridLook{viewport, withAlphaF(colors.textMuted, 0.18),
                               QColor::fromRgba(background), state_.showsGridLines(),
                               withAlphaF(colors.accent, 0.16)});

  const QList<Artboard> pages =
      layout ? state_.liveArtboards(layout->artboards, snap) : QList<Artboard>();
  if (!pages.isEmpty()) {
    paintBoardArtboards(painter, area, pages, viewport,
                        BoardArtboardLook{QColor::fromRgba(lerpRgb(background, colors.surface, 0.55)),
                                          withAlphaF(colors.accent, 0.5),
                                          withAlphaF(colors.textMuted, 0.14),
                                          QColor::fromRgba(colors.textMuted)});
  }

  ConnectionPainter ropes;
  ropes.connections = &canvasConnections(container_);
  // The painter holds pointers to the map and the connections, so both must outlive the calls that
  // draw with it.
  ropes.itemsById = &itemsById;
  ropes.viewport = viewport;
  ropes.cordColour = withAlphaF(colors.textMuted, 0.55);
  ropes.accentColour = QColor::fromRgba(colors.accent);
  ropes.labelInk = QColor::fromRgba(colors.textSecondary);
  ropes.labelFill = QColor::fromRgba(colors.raised);
  ropes.selectedConnectionId = board.selectedConnectionId;
  if (board.connectFrom) {
    const auto start = itemsById.constFind(*board.connectFrom);
    // If the card the rope starts from is gone, no unfinished rope is drawn.
    if (start != itemsById.cend()) ropes.pendingFrom = BoardItemX::rect(*start).center();
  }
  ropes.pendingTo = board.cursor;
  paintRopes(painter, ropes, canvasConnections(container_), storedItems);

  const QString editedId = editor_ ? editor_->itemId() : QString();
  for (const BoardItem& item : stackedForDrawing(live)) {
    // The card being edited is left out because the editor widget is placed over it and shows it.
    if (item.id != editedId) paintCard(painter, item, viewport);
  }

  const QColor accent = QColor::fromRgba(colors.accent);
  // Several selected cards get a plain outline each, and a single one gets the full selection
  // chrome. Ids with no matching item are passed over.
  if (board.isMultiSelect()) {
    for (const QString& id : board.selectedItemIds) {
      const auto found = itemsById.constFind(id);
      if (found == itemsById.cend()) continue;
      paintMultiSelectionOutline(painter, selectionOutlineRect(*found, viewport), accent);
    }
  } else if (const std::optional<QString> one = board.selectedItemId()) {
    const auto found = itemsById.constFind(*one);
    if (found != itemsById.cend()) paintSelectionChrome(painter, *found, viewport, colors);
  }

  if (state_._dragMode == MoodboardDragMode::marquee && state_._marqueeStart &&
      state_._marqueeEnd) {
    // The marquee's corners are kept in board coordinates and converted here, so it stays on the
    // same part of the board if the view moves.
    paintMarquee(painter, viewport.boardToScreen(*state_._marqueeStart),
                 viewport.boardToScreen(*state_._marqueeEnd), accent);
  }
  // Decided by the stored items, so the hint also shows while they have not loaded yet.
  if (storedItems.empty()) paintEmptyBoardHint(painter, area, colors);
  paintZoomBadge(painter, area, viewport.scale, colors);
}

}  // namespace nolvex
