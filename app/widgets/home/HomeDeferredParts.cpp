#include "widgets/home/HomeDeferredParts.h"

#include <QCoreApplication>
#include <QTimer>

namespace nolvex {

namespace {

// The views are linked into the program, so loading one only waits for the next turn of the
// event loop, which keeps them out of the first frame.
void loadOnNextTurn(std::function<void(const Status&)> done) {
  QTimer::singleShot(0, QCoreApplication::instance(),
                     [done = std::move(done)] { done(Status::success()); });
}

}  // namespace

const DeferredPart kSettingsPart{"settings", loadOnNextTurn};
const DeferredPart kPageCanvasPart{"page canvas", loadOnNextTurn};
const DeferredPart kInspectorPart{"inspector", loadOnNextTurn};
const DeferredPart kGameCanvasPart{"game canvas", loadOnNextTurn};

}  // namespace nolvex
