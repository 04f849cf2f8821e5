#pragma once
// Turns an ambient sound into a local file the ambient engine can loop.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "core/cells/Cells.h"
#include "theme/AmbientSound.h"
#include "utils/sound/RenderCache.h"

namespace nolvex {

class Clock;

// The calm pad and the meditation bed are rendered from a seed that changes every day and cached
// in the "focus" folder of the application-support folder; every other sound is a recording of
// the asset bundle, copied once into the same folder. A sound once resolved is answered from
// memory for the rest of the process while its file exists.
class FocusSounds {
 public:
  // Where files come from; tests replace any of them.
  struct Sources {
    RenderCache::SupportFolder supportFolder;
    std::shared_ptr<const Clock> clock;
    // Reads a file of the asset bundle, on the main thread.
    std::function<std::optional<QByteArray>(const QString& path)> readAsset;
    // The calm pad and the meditation bed of a seed as WAV files, in a worker.
    std::function<QByteArray(int seed)> renderCalm;
    std::function<QByteArray(int seed)> renderMeditation;
  };

  // Missing sources are the real ones: the bundle, the renders and the system clock.
  explicit FocusSounds(Sources sources);

  // The path of the sound's local file, or none when it cannot be had; the seed of a rendered
  // sound is the day of `now` (or of the clock's now).
  void fileFor(AmbientSound sound, RenderCache::Done done);
  void fileFor(AmbientSound sound, const QDateTime& now, RenderCache::Done done);

  // Whole days (elapsed time, not calendar days) since local midnight of January 1 of the
  // moment's year, lowest three bits: a new seed each day, repeating every eight days.
  static int seedFor(const QDateTime& moment);
  // "audio/mpeg" for a path ending in ".mp3", else "audio/wav".
  static QString mimeFor(const QString& path);
  // Renders of another version, and old renders of sounds now shipped as recordings.
  static bool isStaleRender(const QString& fileName);

 private:
  std::optional<QString> unpacked(const QString& folder, const QString& asset);

  Sources sources_;
  RenderCache cache_;
  std::map<AmbientSound, QString> ready_;
};

// The one resolver of the process, over the application-support folder and the clock.
extern const Cell<std::shared_ptr<FocusSounds>> focusSoundsProvider;

}  // namespace nolvex
