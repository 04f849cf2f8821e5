/*
 * Function-local statics create each notifier on first use and hand each caller the same object.
 */
#include "state/ambience/AsmrTouchSignals.h"

namespace nolvex {

AsmrPointNotifier& asmrTaps() {
  static AsmrPointNotifier taps;
  return taps;
}

AsmrPointNotifier& asmrHolds() {
  static AsmrPointNotifier holds;
  return holds;
}

}  // namespace nolvex
