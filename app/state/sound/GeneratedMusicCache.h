#pragma once
// The music library's renders: each track composed and rendered once into the "generated_music"
// folder of the application-support folder, and deleted with its track.

#include <QByteArray>
#include <QString>
#include <functional>

#include "utils/sound/RenderCache.h"

namespace nolvex {

struct GeneratedTrack;

class GeneratedMusicCache {
 public:
  // The track's WAV bytes from its seed and composed length, or empty for nothing to play; runs
  // in the render's worker and gets nothing else.
  using RenderJob = std::function<QByteArray(qint64 seed, double seconds)>;

  explicit GeneratedMusicCache(RenderCache::SupportFolder supportFolder);
  GeneratedMusicCache(RenderCache::SupportFolder supportFolder, RenderJob render);

  // "<id>.c1.v2.s2.wav": the tags name the composer, render and synthesis versions.
  static QString fileNameFor(const QString& id);
  // A WAV file of other versions; ".part" files are never stale.
  static bool isStaleRender(const QString& fileName);
  // Whether the id can name a file of the folder: not empty, "." or "..", and free of "/", "\"
  // and NUL. Ids come from stored text, so any other id is refused.
  static bool isSafeTrackId(const QString& id);

  // The track's WAV file: the cached one when it holds more than a bare header, else rendered in
  // a worker. A refused id, a song without notes and a failed render give none.
  void wavFor(const GeneratedTrack& track, RenderCache::Done done);
  // Deletes every file of the folder whose name starts with the id and a dot (the render and any
  // leftover ".part"); nothing for a refused id. A failure ends the deletion silently.
  void deleteCache(const QString& id);

 private:
  RenderCache cache_;
  RenderJob render_;
};

// The composer's song for (seed, seconds) in the soft voice; empty when it has no notes.
QByteArray composeAndRenderSoft(qint64 seed, double seconds);

}  // namespace nolvex
