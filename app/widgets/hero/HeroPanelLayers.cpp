#include "widgets/hero/HeroPanelLayers.h"

#include <QCoreApplication>
#include <QTimer>

namespace nolvex {

namespace {

// The views are linked into the program: loading one waits only for the next turn of the loop.
void loadHeroPartOnNextTurn(std::function<void(const Status&)> done) {
  QTimer::singleShot(0, QCoreApplication::instance(),
                     [done = std::move(done)] { done(Status::success()); });
}

}  // namespace

const DeferredPart kMediaOverlayPart{"media overlay", loadHeroPartOnNextTurn};
const DeferredPart kAmbientDialogPart{"ambient dialog", loadHeroPartOnNextTurn};

// TODO(issue 80): return new HeroBunny(container, animate, parent) once the bunny lands.
QWidget* makeHeroBunnyLayer(Container&, bool, QWidget*) { return nullptr; }

// TODO(issue 108): return a DeferredView of kGameCanvasPart building the GameHubOverlay.
QWidget* makeGameHubLayer(Container&, QWidget*) { return nullptr; }

}  // namespace nolvex
