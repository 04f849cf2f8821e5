/*
 * Writes the name of each shared lane in its own row, following the same lane list as
 * ClanMateLanes. The rows line up with the bands there only while both widgets are given the same
 * lane height and start at the same top edge.
 */
#include "widgets/timeline/ClanMateNames.h"

#include <QPainter>
#include <cmath>

#include "state/account/SharedSpaceCells.h"
#include "theme/ThemeColors.h"

namespace nolvex {

namespace {

constexpr int kClanMateNameInset = 8;

}  // namespace

ClanMateNames::ClanMateNames(Container& container, double laneHeight, QWidget* parent)
    : QWidget(parent), container_(container), laneHeight_(laneHeight) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  container_.listen(clanMateLanesProvider, this,
                    [this](const QList<ClanLane>& lanes) { showLanes(lanes); });
  container_.listen(themeColorsProvider, this, [this](const auto&) { update(); });
  showLanes(container_.read(clanMateLanesProvider));
}

void ClanMateNames::showLanes(const QList<ClanLane>& lanes) {
  lanes_ = lanes;
  // A change in the number of lanes changes the wanted height, which the layout reads from
  // sizeHint.
  updateGeometry();
  update();
}

QSize ClanMateNames::sizeHint() const {
  if (lanes_.isEmpty()) return {0, 0};
  // Asks for the width the widget already has, so long names do not widen it; only the height
  // follows the lanes.
  return {width(), static_cast<int>(std::ceil(laneHeight_ * lanes_.size()))};
}

void ClanMateNames::paintEvent(QPaintEvent*) {
  if (lanes_.isEmpty()) return;
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPainter painter(this);
  painter.setPen(QColor::fromRgba(colors.textSecondary));
  for (qsizetype row = 0; row < lanes_.size(); ++row) {
    // The inset is taken off both sides: a widget 120 px wide leaves 104 px for the name, and a
    // longer one is cut with an ellipsis at that width.
    const QRectF band(kClanMateNameInset, laneHeight_ * static_cast<double>(row),
                      width() - 2 * kClanMateNameInset, laneHeight_);
    painter.drawText(band, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(lanes_[row].name, Qt::ElideRight,
                                                      static_cast<int>(band.width())));
  }
}

}  // namespace nolvex
