#pragma once
// Lays the card being edited over the moodboard canvas as a live card view, scaled by the zoom
// and turned with the card, so its field's caret, clicks and keys land where the card is drawn.

#include <QGraphicsView>
#include <functional>

#include "data/tables/BoardItems.h"
#include "models/board/BoardViewport.h"

class QGraphicsProxyWidget;
class QGraphicsScene;

namespace nolvex {

class BoardItemView;
class Container;

class BoardCardEditorHost final : public QGraphicsView {
  Q_OBJECT

 public:
  BoardCardEditorHost(Container& container, const BoardItem& item, std::function<void()> onDone,
                      QWidget* parent);
  ~BoardCardEditorHost() override;

  const QString& itemId() const;
  BoardItemView* cardView() const { return view_; }
  // Follows the stored row and the canvas's viewport.
  void place(const BoardItem& item, const BoardViewport& viewport);
  // From the card view's own pixels to the canvas's: the card's top-left on the screen, the
  // zoom, then the card's angle about its centre.
  static QTransform cardTransform(const BoardItem& item, const BoardViewport& viewport);

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QGraphicsScene* scene_;
  BoardItemView* view_;
  QGraphicsProxyWidget* proxy_;
};

}  // namespace nolvex
