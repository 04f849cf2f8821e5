#pragma once
// The glass surfaces of the dashboard's content layer in the order they are drawn: the tiles of
// the canvas as they lie in the scrolled view, then the dock's bar.

#include <QRect>
#include <vector>

class QWidget;

namespace nolvex {

class HeroPanelContent;

struct GlassSurface {
  // The tile or the dock: whatever inside it paints glass samples this surface's picture.
  const QWidget* owner = nullptr;
  // Its frosted box in the panel, cut to where it can be seen; never empty.
  QRect box;
  // The blur of its glass, logical pixels.
  double sigma = 0;
  // It always samples a picture of its own, as no shared picture has its blur.
  bool ownPicture = false;

  bool operator==(const GlassSurface&) const = default;
};

// The surfaces of the content laid on the panel, bottom first; hidden ones and tiles scrolled
// out of view are left out.
std::vector<GlassSurface> glassSurfacesOf(const HeroPanelContent& content, const QWidget& panel);

}  // namespace nolvex
