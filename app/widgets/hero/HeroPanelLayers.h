#pragma once
// The dashboard panel's layers that load on demand: each hook answers the layer's widget, or
// null while there is none, and the panel leaves a null layer out.

#include "state/shell/DeferredLoads.h"

class QWidget;

namespace nolvex {

class Container;

// The media overlay and the ambient scene dialog, loaded the first time they are needed.
extern const DeferredPart kMediaOverlayPart;
extern const DeferredPart kAmbientDialogPart;

// Layer 6, the dashboard bunny: `animate` is false over a still wallpaper.
QWidget* makeHeroBunnyLayer(Container& container, bool animate, QWidget* parent);
// Layer 9, the game hub, loaded with the games the first time it opens.
QWidget* makeGameHubLayer(Container& container, QWidget* parent);

}  // namespace nolvex
