/*
 * Draws the selection frame of one card from its board rectangle and the current viewport. The
 * geometry lives in free functions, so painting and hit testing share the same numbers, while the
 * widget only stores the item and viewport and repaints when they or the theme change.
 */
#include "widgets/board/SelectionChrome.h"

#include <QPainter>

#include "core/cells/Container.h"
#include "models/board/BoardItemX.h"
#include "theme/ThemeColors.h"

namespace nolvex {

using C = SelectionChromeMetrics;

QRectF selectionOutlineRect(const BoardItem& item, const BoardViewport& viewport) {
  return QRectF(viewport.boardToScreen(BoardItemX::position(item)),
                BoardItemX::size(item) * viewport.scale);
}

QRectF selectionGripRect(const QRectF& outline) {
  // For an outline ending at (200, 150) the grip covers 194 to 206 across and 144 to 156 down, so
  // half of each side lies outside the card.
  return QRectF(outline.right() - C::kGripSide / 2, outline.bottom() - C::kGripSide / 2,
                C::kGripSide, C::kGripSide);
}

void paintSelectionChrome(QPainter& p, const BoardItem& item, const BoardViewport& viewport,
                          const TarpinColors& colors) {
  const QColor accent = QColor::fromRgba(colors.accent);
  const QRectF outline = selectionOutlineRect(item, viewport);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(accent, C::kOutlineWidth));
  p.drawRoundedRect(outline, C::kOutlineRadius, C::kOutlineRadius);
  // A pen straddles its path, so the circle is inset by half the ring, 1.1. The path is then 9.8
  // wide and the stroke's outer edge fills the 12 pixel grip exactly.
  const double ring = C::kGripRing / 2;
  p.setBrush(QColor::fromRgba(colors.raised));
  p.setPen(QPen(accent, C::kGripRing));
  p.drawEllipse(selectionGripRect(outline).adjusted(ring, ring, -ring, -ring));
  p.restore();
}

SelectionChrome::SelectionChrome(Container& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // Leaves the background unfilled, so the canvas below stays visible around the outline.
  setAttribute(Qt::WA_NoSystemBackground);
  container_.listen(themeColorsProvider, this, [this](const auto&) { update(); });
}

void SelectionChrome::setItem(std::optional<BoardItem> item) {
  item_ = std::move(item);
  update();
}

void SelectionChrome::setViewport(const BoardViewport& viewport) {
  if (viewport == viewport_) return;
  viewport_ = viewport;
  update();
}

void SelectionChrome::paintEvent(QPaintEvent*) {
  if (!item_) return;
  QPainter p(this);
  paintSelectionChrome(p, *item_, viewport_, container_.read(themeColorsProvider).state());
}

}  // namespace nolvex
