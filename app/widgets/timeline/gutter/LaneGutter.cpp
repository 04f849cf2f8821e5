/*
 * Stacks the header above the lane names and feeds the names from two cells, the collapsed flag
 * and the lane list. Lanes become bands using the lane height of the current size preset, so a
 * resize computes them again. The column does not resize itself when collapsed; it emits
 * widthChanged and offers columnWidth to its owner.
 */
#include "widgets/timeline/gutter/LaneGutter.h"

#include "core/cells/Container.h"
#include "state/timeline/CanvasLanes.h"
#include "state/timeline/TimelineModeCells.h"
#include "state/timeline/VisibleWindow.h"
#include "theme/UiMetrics.h"
#include "widgets/timeline/gutter/TrackGutterHeader.h"
#include "widgets/timeline/gutter/TrackHeaderGutter.h"

namespace nolvex {

LaneGutter::LaneGutter(Container& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      header_(new TrackGutterHeader(container, this)),
      names_(new TrackHeaderGutter(container, this)) {
  connect(names_, &TrackHeaderGutter::deleteRefused, this, &LaneGutter::deleteRefused);
  // The starting state is read here, so the names are right before the cell first changes.
  names_->setCollapsed(container_.read(trackGutterCollapsedProvider));
  container_.listen(trackGutterCollapsedProvider, this, [this](bool collapsed) {
    names_->setCollapsed(collapsed);
    emit widthChanged();
  });
  container_.listen(canvasTracksProvider, this, [this](const auto&) { takeLanes(); });
  takeLanes();
}

const UiMetrics& LaneGutter::metrics() const {
  const QWidget* top = window();
  // The preset follows the whole window's width, not the narrow column's.
  return UiMetrics::forWindowWidth(top ? top->width() : width());
}

double LaneGutter::columnWidth() const {
  return container_.read(trackGutterCollapsedProvider) ? metrics().laneGutterCollapsedWidth
                                                       : metrics().laneGutterWidth;
}

// A lane list still loading, or failed, leaves the last names in place.
void LaneGutter::takeLanes() {
  const auto& lanes = container_.read(canvasTracksProvider);
  if (!lanes.hasValue()) return;
  names_->setBands(TrackBands::compute(lanes.value(), metrics().laneHeight));
}

void LaneGutter::resizeEvent(QResizeEvent*) {
  const int ruler = static_cast<int>(metrics().rulerHeight);
  header_->setGeometry(0, 0, width(), ruler);
  // Clamped at 0 for a column shorter than the ruler.
  names_->setGeometry(0, ruler, width(), std::max(height() - ruler, 0));
  // The resize may have crossed into another preset with a different lane height.
  takeLanes();
}

}  // namespace nolvex
