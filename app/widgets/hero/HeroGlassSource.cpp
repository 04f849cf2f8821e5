/*
 * Gives the interface its defaults: behind pairs the shared picture with the surface's offset,
 * handOver ignores the layer, and of climbs the parents to the nearest source.
 */
#include "widgets/hero/HeroGlassSource.h"

#include <QWidget>

namespace nolvex {

GlassBehind HeroGlassSource::behind(const QWidget* surface, double sigma) const {
  return {blurredBehind(sigma), offsetOf(surface)};
}

void HeroGlassSource::handOver(const QWidget*, const QImage&) {}

HeroGlassSource* HeroGlassSource::of(const QWidget* widget) {
  for (QWidget* at = const_cast<QWidget*>(widget); at; at = at->parentWidget()) {
    if (auto* source = dynamic_cast<HeroGlassSource*>(at)) return source;
  }
  return nullptr;
}

}  // namespace nolvex
