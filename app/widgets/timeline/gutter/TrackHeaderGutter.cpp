/*
 * Keeps one tile for each lane id and lines the tiles up with the lane bands, less the scroll
 * offset. New bands, collapsing, scrolling and resizing all end in place(), which sets geometry
 * and visibility together. Tiles are matched by id, not by position, so reordering moves widgets
 * instead of rebuilding them.
 */
#include "widgets/timeline/gutter/TrackHeaderGutter.h"

#include <QPainter>
#include <QSet>

#include "core/cells/Container.h"
#include "theme/ColorMath.h"
#include "theme/ThemeColors.h"
#include "widgets/timeline/gutter/AddTrackButton.h"
#include "widgets/timeline/gutter/GutterStyle.h"
#include "widgets/timeline/gutter/TrackHeaderTile.h"

namespace nolvex {

TrackHeaderGutter::TrackHeaderGutter(Container& container, QWidget* parent)
    : QWidget(parent), container_(container), add_(new AddTrackButton(container, this)) {
  container_.listen(themeColorsProvider, this, [this](const auto&) { update(); });
  // With no bands yet, this puts the add row at the top, hidden because the gutter starts
  // collapsed.
  place();
}

void TrackHeaderGutter::setBands(const TrackBands& bands) {
  bands_ = bands;
  QSet<QString> listed;
  for (const TrackBand& band : bands_.bands) {
    listed.insert(band.track.id);
    if (TrackHeaderTile* tile = tiles_.value(band.track.id)) {
      tile->setLane(band.track);
      continue;
    }
    auto* tile = new TrackHeaderTile(container_, band.track, this);
    connect(tile, &TrackHeaderTile::deleteRefused, this, &TrackHeaderGutter::deleteRefused);
    tiles_.insert(band.track.id, tile);
  }
  // Second pass: drops the tiles whose lane is no longer listed.
  for (auto it = tiles_.begin(); it != tiles_.end();) {
    if (listed.contains(it.key())) {
      ++it;
      continue;
    }
    // Deferred, because the tile may still be inside the click handler that deleted its lane.
    it.value()->deleteLater();
    // erase returns the next entry; incrementing the removed one would be invalid.
    it = tiles_.erase(it);
  }
  place();
}

void TrackHeaderGutter::setCollapsed(bool collapsed) {
  if (collapsed == collapsed_) return;
  collapsed_ = collapsed;
  place();
}

void TrackHeaderGutter::setLaneScroll(double offset) {
  if (offset == laneScroll_) return;
  laneScroll_ = offset;
  place();
}

void TrackHeaderGutter::resizeEvent(QResizeEvent*) {
  place();
}

void TrackHeaderGutter::place() {
  for (const TrackBand& band : bands_.bands) {
    // Relies on setBands having made a tile for each band before calling here; a missing one would
    // be a null pointer.
    TrackHeaderTile* tile = tiles_.value(band.track.id);
    // A band at 80 with the lanes scrolled by 30 sits at 50; a negative top is clipped by this
    // widget's edge.
    tile->setGeometry(0, static_cast<int>(band.top - laneScroll_), width(),
                      static_cast<int>(band.height));
    tile->setVisible(!collapsed_);
  }
  add_->setGeometry(0, static_cast<int>(bands_.totalHeight - laneScroll_), width(),
                    GutterStyle::kAddRowHeight);
  add_->setVisible(!collapsed_);
}

void TrackHeaderGutter::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), withAlphaF(container_.read(themeColorsProvider).state().surface,
                                      GutterStyle::kPanelAlpha));
}

}  // namespace nolvex
