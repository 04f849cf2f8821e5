/*
 * Draws one plain band with a hairline for each lane in the shared list and sizes itself to fit
 * them. Changed lanes are stored and lead to a new layout and repaint; changed theme colours lead
 * to a repaint only.
 */
#include "widgets/timeline/ClanMateLanes.h"

#include <QPainter>
#include <cmath>

#include "state/account/SharedSpaceCells.h"
#include "theme/ThemeColors.h"

namespace nolvex {

ClanMateLanes::ClanMateLanes(Container& container, const TimelineViewport& viewport,
                             double laneAreaWidth, double laneHeight, QWidget* parent)
    : QWidget(parent),
      container_(container),
      viewport_(viewport),
      laneAreaWidth_(laneAreaWidth),
      laneHeight_(laneHeight) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  container_.listen(clanMateLanesProvider, this,
                    [this](const QList<ClanLane>& lanes) { showLanes(lanes); });
  container_.listen(themeColorsProvider, this, [this](const auto&) { update(); });
  // Takes over the lanes that are already there when the widget is built.
  showLanes(container_.read(clanMateLanesProvider));
}

void ClanMateLanes::showLanes(const QList<ClanLane>& lanes) {
  lanes_ = lanes;
  // The vertical size policy is fixed, so the layout has to be told to ask for the new height.
  updateGeometry();
  update();
}

QSize ClanMateLanes::sizeHint() const {
  if (lanes_.isEmpty()) return {0, 0};
  // Rounded up so that the last lane is not cut: three lanes of 30.5 px give 91.5 and ask for 92.
  return {static_cast<int>(std::ceil(laneAreaWidth_)),
          static_cast<int>(std::ceil(laneHeight_ * lanes_.size()))};
}

void ClanMateLanes::paintEvent(QPaintEvent*) {
  if (lanes_.isEmpty()) return;
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPainter painter(this);
  for (qsizetype row = 0; row < lanes_.size(); ++row) {
    const QRectF band(0, laneHeight_ * static_cast<double>(row), width(), laneHeight_);
    painter.fillRect(band, QColor::fromRgba(colors.surface));
    painter.setPen(QColor::fromRgba(colors.hairline));
    painter.drawLine(band.bottomLeft(), band.bottomRight());
  }
}

}  // namespace nolvex
