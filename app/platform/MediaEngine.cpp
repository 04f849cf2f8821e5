/*
 * Looks up the container's media engine and starts it; a failure is only printed, so start-up goes
 * on.
 */
#include "platform/MediaEngine.h"

#include "core/Diagnostics.h"
#include "platform/PlatformCells.h"

namespace nolvex {

void initializeMediaEngine(Container& container) {
  if (const Status started = platformPlugin<MediaEngine>(container)->initialize(); !started) {
    printDiagnostic(QStringLiteral("no media playback"), started.error());
  }
}

}  // namespace nolvex
