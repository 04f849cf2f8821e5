/*
 * Creates the request notifier and guards quick capture: while an update is required the request
 * is dropped, not kept for later.
 */
#include "state/shell/ShellRequests.h"

#include "state/config/AppConfigCells.h"

namespace nolvex {

const NotifierCell<ShellRequests> shellRequestsProvider{
    "shellRequestsProvider", [](Ref&) { return std::make_unique<ShellRequests>(); }};

void requestQuickCapture(Container& container) {
  if (container.read(updateRequiredProvider)) return;
  emit container.read(shellRequestsProvider).quickCaptureRequested();
}

}  // namespace nolvex
