#include "widgets/hero/HeroPanelLayers.h"

#include <QCoreApplication>
#include <QTimer>

#include "widgets/common/DeferredView.h"
#include "widgets/game/GameHubOverlay.h"
#include "widgets/hero/HeroBunny.h"
#include "widgets/home/HomeDeferredParts.h"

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

QWidget* makeHeroBunnyLayer(Container& container, bool animate, QWidget* parent) {
  return new HeroBunny(container, animate, parent);
}

QWidget* makeGameHubLayer(Container& container, QWidget* parent) {
  return new DeferredView(
      container, kGameCanvasPart,
      [&container](QWidget* host) { return new GameHubOverlay(container, host); }, parent);
}

}  // namespace nolvex
