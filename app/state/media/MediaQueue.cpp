/*
 * Builds queue items by sorting paths into audio or not, and names the display modes for
 * diagnostics.
 */
#include "state/media/MediaQueue.h"

#include <array>

#include "theme/MediaFileKinds.h"

namespace nolvex {

MediaQueueItem MediaQueueItem::forPath(const QString& path) {
  return {path, isPlayableAudio(path)};
}

QString debugText(MediaDisplayMode mode) {
  // Indexed by the enumerator's value, so the order must match MediaDisplayMode.
  static constexpr std::array<const char*, 8> kMediaDisplayModeNames{
      "normal", "imax", "blur", "pixelated", "crt", "blackAndWhite", "sepia", "audioOnly"};
  return QStringLiteral("MediaDisplayMode.") +
         QLatin1String(kMediaDisplayModeNames[static_cast<std::size_t>(mode)]);
}

}  // namespace nolvex
