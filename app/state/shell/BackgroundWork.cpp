/*
 * Provides a one-way stop signal for background work and the default way to end the process,
 * through Qt's event loop.
 */
#include "state/shell/BackgroundWork.h"

#include <QCoreApplication>

namespace nolvex {

void BackgroundWork::halt() {
  if (halted_) return;
  // Set before the signal, so a listener that calls halt again does not signal twice.
  halted_ = true;
  emit haltRequested();
}

const NotifierCell<BackgroundWork> backgroundWorkProvider{
    "backgroundWorkProvider", [](Ref&) { return std::make_unique<BackgroundWork>(); }};

const Cell<EndProcess> endProcessProvider{"endProcessProvider", [](Ref&) -> EndProcess {
                                            return [](int code) { QCoreApplication::exit(code); };
                                          }};

}  // namespace nolvex
