/*
 * Shows a set of board items as non-editing card widgets joined by straight strings. The
 * constructor sizes the surface to the bounds and builds one child view per item, and a theme
 * change then repaints the strings. A parent paints before its children, so what paintEvent draws
 * lies under the cards.
 */
#include "widgets/board/BoardSurface.h"

#include <QHash>
#include <QPainter>

#include "core/cells/Container.h"
#include "models/board/BoardItemX.h"
#include "models/board/BoardPlacement.h"
#include "theme/ColorMath.h"
#include "theme/ThemeColors.h"
#include "widgets/board/BoardItemView.h"

namespace nolvex {

namespace {

constexpr double kSurfaceStringWidth = 1.5;
constexpr double kSurfaceStringOpacity = 0.5;

}  // namespace

BoardSurface::BoardSurface(Container& container, std::vector<BoardItem> items,
                           std::vector<BoardConnection> connections, QRectF bounds,
                           QWidget* parent)
    : QWidget(parent),
      container_(container),
      items_(std::move(items)),
      connections_(std::move(connections)),
      bounds_(bounds) {
  setFixedSize(bounds_.size().toSize());
  for (const BoardItem& item : stackedByDepth(items_)) {
    auto* view = new BoardItemView(container_, item, false, [] {}, this);
    // The view is larger than its card, so its corner lies cardOffset up and left of the card's.
    // With bounds from x 100, a card at 120 and an offset of 8, the view goes to 12 and the card
    // shows at 20.
    view->move(QPointF(item.x - bounds_.left(), item.y - bounds_.top()).toPoint() -
               BoardItemView::cardOffset());
  }
  container_.listen(themeColorsProvider, this, [this](const auto&) { update(); });
}

void BoardSurface::paintEvent(QPaintEvent*) {
  if (!hasStringsLayer()) return;
  QHash<QString, QPointF> centres;
  for (const BoardItem& item : items_) {
    centres.insert(item.id, BoardItemX::rect(item).center() - bounds_.topLeft());
  }
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(withAlphaF(colors.textMuted, kSurfaceStringOpacity), kSurfaceStringWidth));
  for (const BoardConnection& connection : connections_) {
    const auto from = centres.constFind(connection.fromItemId);
    const auto to = centres.constFind(connection.toItemId);
    if (from == centres.cend() || to == centres.cend()) continue;
    painter.drawLine(*from, *to);
  }
}

}  // namespace nolvex
