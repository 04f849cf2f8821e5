#pragma once
// The blurred pictures the dashboard's glass surfaces sample: what lies under the content at a
// reduced scale, blurred once for all tiles, and for each surface over tiles drawn before it (or
// with a blur of its own) a picture of just its region, with those tiles rendered in before the
// blur, so that every surface blurs what lies behind it.

#include <QImage>
#include <QPointF>
#include <vector>

#include "widgets/hero/HeroGlassSource.h"
#include "widgets/hero/HeroGlassSurfaces.h"

class QWidget;

namespace nolvex {

class HeroGlassPictures {
 public:
  // scale: of the pictures against the panel; sharedSigma: the blur every tile shares.
  HeroGlassPictures(double scale, double sharedSigma);

  // under: the layers under the content at the scale, covering the panel; surfaces in the
  // order drawn, on that panel.
  void compose(const QImage& under, const QWidget& panel,
               const std::vector<GlassSurface>& surfaces);
  // The picture the tiles share; null before the first composition.
  const QImage* shared() const { return shared_.isNull() ? nullptr : &shared_; }
  // What a widget inside a surface samples: its surface's own picture, else the shared one.
  GlassBehind behind(const QWidget& panel, const QWidget* surface) const;
  // The surface's own picture and where its top-left corner lies in the panel (logical
  // pixels); null when the surface samples the shared one.
  const QImage* ownPictureOf(const QWidget* owner, QPointF* origin = nullptr) const;
  // How many surfaces have a picture of their own.
  int ownPictures() const { return static_cast<int>(own_.size()); }
  void clear();

 private:
  struct Own {
    const QWidget* owner;
    QImage picture;
    QPointF origin;
  };

  void composeOwn(const QImage& under, const QWidget& panel, const GlassSurface& surface,
                  const std::vector<const GlassSurface*>& earlier);

  double scale_;
  double sharedSigma_;
  QImage shared_;
  std::vector<Own> own_;
};

}  // namespace nolvex
