#pragma once
// One file of the dashboard's media queue, and the looks the media overlay can take.

#include <QString>

namespace nolvex {

struct MediaQueueItem {
  QString path;
  // The file's extension is one of the audio extensions; everything else plays as video.
  bool isAudio = false;

  static MediaQueueItem forPath(const QString& path);
  bool operator==(const MediaQueueItem&) const = default;
};

// The looks of the media overlay, in the order the mode button steps through them.
enum class MediaDisplayMode {
  normal,  // the video dimmed behind the tiles
  imax,    // full size, reframed to an IMAX picture ratio
  blur,
  pixelated,
  crt,  // scanlines and vignette
  blackAndWhite,
  sepia,
  audioOnly,  // the picture hidden, only the sound
};

// The text form for diagnostics ("MediaDisplayMode.crt").
QString debugText(MediaDisplayMode mode);

}  // namespace nolvex
