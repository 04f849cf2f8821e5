#pragma once
// The chiptune player's cache of its tracks rendered to WAV files, one render per track.

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

#include "utils/sound/RenderCache.h"

namespace nolvex {

struct ChipTrack;

// Renders each track's MIDI file once per render version into the "chiptune" folder of the
// application-support folder; renders of other versions are swept when the folder is first used.
class ChiptuneRenderCache {
 public:
  // Reads a file of the asset bundle; called in the render's worker.
  using ReadAsset = std::function<std::optional<QByteArray>(const QString& path)>;
  // MIDI bytes to WAV bytes, or empty for nothing to play; called in the render's worker.
  using RenderMidi = std::function<QByteArray(const QByteArray& midi)>;

  explicit ChiptuneRenderCache(RenderCache::SupportFolder supportFolder);
  ChiptuneRenderCache(RenderCache::SupportFolder supportFolder, ReadAsset readAsset,
                      RenderMidi renderMidi);

  // "<id>.v3.s2.wav": the tags name the render and synthesis versions.
  static QString fileNameFor(const ChipTrack& track);
  // A WAV file of another version; ".part" files are never stale.
  static bool isStaleRender(const QString& fileName);

  // The track's WAV file: the cached one when it holds more than a bare header, else rendered in
  // a worker. A track whose file is missing, unreadable or without notes gives none, writes
  // nothing and is tried again on the next request.
  void wavFor(const ChipTrack& track, RenderCache::Done done);

 private:
  RenderCache cache_;
  ReadAsset readAsset_;
  RenderMidi renderMidi_;
};

}  // namespace nolvex
