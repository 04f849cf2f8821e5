#pragma once
// The switch that stops the planner's background work for good before its files are replaced:
// the maintenance timers, the tool server and cloud sync each listen and stand down; and the
// seam through which the process ends with an exit code (tests bind a recording one).

#include <functional>

#include "core/cells/Cells.h"
#include "core/cells/NotifierCell.h"

namespace nolvex {

class BackgroundWork final : public Notifier {
  Q_OBJECT

 public:
  // Stops everything that listens, once; later calls do nothing.
  void halt();
  bool halted() const { return halted_; }

 signals:
  void haltRequested();

 private:
  bool halted_ = false;
};

extern const NotifierCell<BackgroundWork> backgroundWorkProvider;

// Ends the run with the code: the event loop is left and the host returns the code.
using EndProcess = std::function<void(int code)>;
extern const Cell<EndProcess> endProcessProvider;

}  // namespace nolvex
