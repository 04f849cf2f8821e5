/*
 * Lists the visible frosted boxes in panel coordinates, tiles in stacking order and the dock's bar
 * last. HeroGlassPictures relies on this order to know which tiles lie under a later surface.
 */
#include "widgets/hero/HeroGlassSurfaces.h"

#include <QScrollArea>

#include "widgets/hero/HeroDock.h"
#include "widgets/hero/HeroGrid.h"
#include "widgets/hero/HeroPanelContent.h"
#include "widgets/hero/HeroPanelStyle.h"
#include "widgets/hero/PlacedTile.h"

namespace nolvex {

namespace {

// mapTo requires the panel to be an ancestor of the widget.
QRect inPanel(const QWidget& widget, const QRect& rect, const QWidget& panel) {
  return rect.translated(widget.mapTo(&panel, QPoint(0, 0)));
}

}  // namespace

std::vector<GlassSurface> glassSurfacesOf(const HeroPanelContent& content, const QWidget& panel) {
  std::vector<GlassSurface> surfaces;
  if (!content.isVisible()) return surfaces;
  const QWidget* viewport = content.scrollArea()->viewport();
  const QRect view = inPanel(*viewport, viewport->rect(), panel);
  // Children are kept in stacking order: a later tile is drawn over an earlier one.
  for (const QObject* child : content.grid()->children()) {
    const auto* tile = qobject_cast<const PlacedTile*>(child);
    if (!tile || !tile->isVisible()) continue;
    // A tile is cut to the scrolled view: one whose top 40 of 100 pixels are scrolled away yields
    // a box 60 high, and one fully outside is skipped.
    const QRect box = inPanel(*tile, tile->rect(), panel).intersected(view);
    if (box.isEmpty()) continue;
    surfaces.push_back({tile, box, HeroPanelStyle::kTileGlassSigma, false});
  }
  const HeroDock* dock = content.dock();
  if (dock->isVisible()) {
    // The dock is cut to the content's rectangle and not to the viewport, as it does not scroll
    // with the tiles. Its true flag asks for a picture of its own even when no tile lies below.
    const QRect box =
        inPanel(*dock, dock->barRect(), panel).intersected(inPanel(content, content.rect(), panel));
    if (!box.isEmpty()) surfaces.push_back({dock, box, HeroPanelStyle::kDockGlassSigma, true});
  }
  return surfaces;
}

}  // namespace nolvex
