/*
 * Embeds a live card widget in a graphics scene so that it can be scaled and rotated, which a
 * plain child widget cannot. The constructor builds the view, wraps it in a proxy and then turns
 * editing on. After that place() has to be called whenever the row or viewport changes: it
 * refreshes the item, transforms the proxy and fits the host to the result.
 */
#include "widgets/board/BoardCardEditorHost.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QMouseEvent>

#include "models/board/BoardItemX.h"
#include "widgets/board/BoardItemView.h"

namespace nolvex {

BoardCardEditorHost::BoardCardEditorHost(Container& container, const BoardItem& item,
                                         std::function<void()> onDone, QWidget* parent)
    : QGraphicsView(parent), scene_(new QGraphicsScene(this)) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setBackgroundBrush(Qt::NoBrush);
  setStyleSheet(QStringLiteral("background: transparent"));
  viewport()->setAutoFillBackground(false);
  setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                 QPainter::TextAntialiasing);
  setScene(scene_);
  // Created without a parent, as QGraphicsScene::addWidget requires; the proxy then owns it, and
  // the scene, a child of this host, owns the proxy.
  view_ = new BoardItemView(container, item, false, std::move(onDone));
  // Only the card and its shadow are painted; the rest of the embedded window stays clear.
  view_->setAttribute(Qt::WA_TranslucentBackground);
  QPalette clear = view_->palette();
  clear.setColor(QPalette::Window, Qt::transparent);
  view_->setPalette(clear);
  proxy_ = scene_->addWidget(view_);
  view_->setEditing(true);
}

BoardCardEditorHost::~BoardCardEditorHost() = default;

const QString& BoardCardEditorHost::itemId() const { return view_->item().id; }

// QTransform calls apply to a point in reverse order, so read them from the bottom up: shadow
// offset off, turn about the centre, zoom, move to the screen position. For a 200 x 100 card at
// scale 2 and angle 0, the view pixel cardOffset() lands on at, and cardOffset() + (200, 100)
// lands on at + (400, 200).
QTransform BoardCardEditorHost::cardTransform(const BoardItem& item,
                                              const BoardViewport& viewport) {
  const QPointF at = viewport.boardToScreen(BoardItemX::position(item));
  QTransform transform;
  transform.translate(at.x(), at.y());
  transform.scale(viewport.scale, viewport.scale);
  transform.translate(item.width / 2, item.height / 2);
  transform.rotateRadians(item.angle);
  transform.translate(-item.width / 2, -item.height / 2);
  const QPoint offset = BoardItemView::cardOffset();
  transform.translate(-offset.x(), -offset.y());
  return transform;
}

void BoardCardEditorHost::place(const BoardItem& item, const BoardViewport& viewport) {
  view_->setItem(item);
  proxy_->setTransform(cardTransform(item, viewport));
  // Scene coordinates are the canvas's, so the host sits exactly over the turned card.
  const QRect box = proxy_->sceneBoundingRect().toAlignedRect();
  scene_->setSceneRect(box);
  setGeometry(box);
}

void BoardCardEditorHost::mousePressEvent(QMouseEvent* event) {
  // The corners around a turned card belong to the canvas beneath.
  const QRectF card(BoardItemView::cardOffset(), BoardItemX::size(view_->item()));
  // Mapping back through the proxy undoes the turn and zoom, so the test is against an upright,
  // unscaled rectangle. An ignored press goes on to the parent widget.
  if (!card.contains(proxy_->mapFromScene(mapToScene(event->position().toPoint())))) {
    event->ignore();
    return;
  }
  QGraphicsView::mousePressEvent(event);
}

}  // namespace nolvex
