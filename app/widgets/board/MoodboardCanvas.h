#pragma once
// The surface of the open moodboard: paints the grid, the pages of a task board, the connections,
// the cards, the selection marks, the marquee, the empty-board hint and the zoom badge, and fits
// the view to the cards once.

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QSet>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <unordered_map>

#include "core/cells/Subscription.h"
#include "data/tables/BoardConnections.h"
#include "models/board/BoardViewport.h"
#include "widgets/board/BoardGestureRecogniser.h"
#include "widgets/board/BoardItemPainter.h"
#include "widgets/board/MoodboardCanvasState.h"
#include "widgets/common/PaintedItemsAccessible.h"

namespace nolvex {

class BoardCardEditorHost;
class ConnectionPainter;
class Container;
struct BoardLayout;

class MoodboardCanvas final : public QWidget {
  Q_OBJECT

 public:
  using ModifierSource = std::function<Qt::KeyboardModifiers()>;

  explicit MoodboardCanvas(Container& container, QWidget* parent = nullptr);
  ~MoodboardCanvas() override;

  // The gesture in progress; tests may set its fields and repaint.
  MoodboardCanvasState& canvasState() { return state_; }
  // Where the keyboard's modifiers are read each time a value is computed.
  void setModifierSource(ModifierSource source) { modifiers_ = std::move(source); }
  bool snapping() const;
  // How many cards were drawn into the pixmap cache since the canvas was made.
  int cardRenders() const { return cardRenders_; }
  // How many times the strings that stay put during a drag were drawn into their layer.
  int stillRopeRenders() const { return stillRopeRenders_; }
  // The live card laid over the canvas while a card's text is edited; null otherwise.
  BoardCardEditorHost* editorHost() const;
  // The cards in view, named by what they show, for assistive technology.
  std::vector<PaintedItem> shownCards() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool event(QEvent* event) override;

 private:
  struct CardPixmap {
    BoardItem row;
    double scale = 0;
    std::optional<TaskBlock> task;
    QPixmap pixmap;
  };

  // The strings that stay put while cards are dragged, drawn once into an image and reused for
  // every frame of the drag until the view, the board or the look changes.
  struct StillRopes {
    QImage image;
    BoardViewport viewport;
    QSize size;
    qreal ratio = 0;
    std::optional<QString> selected;
    QList<QColor> colours;
    QSet<QString> moving;
    std::vector<BoardItem> items;
    std::vector<BoardConnection> connections;
  };

  Qt::KeyboardModifiers heldModifiers() const;
  // The cards the gesture in progress moves or resizes.
  QSet<QString> movingCardIds() const;
  void paintRopes(QPainter& painter, const ConnectionPainter& ropes,
                  const std::vector<BoardConnection>& all, const std::vector<BoardItem>& stored);
  std::optional<BoardLayout> openTaskLayout() const;
  // The 16-view-pixel grip square on the card's bottom-right corner, left and top edges inside.
  static bool _onResizeHandle(const BoardItem& item, QPointF b, double scale);
  // The page whose label box, grown by 4 view pixels, holds the view point; the last page first.
  std::optional<QString> _artboardLabelAt(QPointF p) const;
  void storeArtboardMove(const QString& artboardId, QPointF position);
  const std::vector<BoardItem>& storedItems() const;
  void _selectWithGroup(const BoardItem& item);
  void _onTapDown(QPointF p);
  void _onTapUp(QPointF p);
  void _handleConnectTap(const std::optional<BoardItem>& hit);
  void _onPanStart(QPointF p);
  void _onPanUpdate(QPointF d, QPointF at);
  void _endDrag();
  void _handleScroll(QPointF at, QPointF delta);
  void watchOpenTask();
  void watchCardTasks(const std::vector<BoardItem>& items);
  void scheduleViewStep();
  // Lays the edited card's field over it, moves it with the view, and takes it away (writing
  // its text) when the edit ends.
  void syncEditor();
  void viewStep();
  const QPixmap& cardPixmap(const BoardItem& item, double scale);
  void paintCard(QPainter& painter, const BoardItem& item, const BoardViewport& viewport);

  Container& container_;
  MoodboardCanvasState state_;
  ModifierSource modifiers_;
  Subscription openTaskWatch_;
  std::unordered_map<QString, Subscription> cardTaskWatches_;
  QHash<QString, CardPixmap> cardCache_;
  QHash<QString, BoardPicture> pictures_;
  BoardGestureRecogniser gestures_;
  QPointer<BoardCardEditorHost> editor_;
  bool viewStepQueued_ = false;
  int cardRenders_ = 0;
  StillRopes stillRopes_;
  int stillRopeRenders_ = 0;
};

}  // namespace nolvex
