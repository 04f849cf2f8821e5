#pragma once
// The one media player behind every view of the user's video scene: views that go only pause
// it, a view that comes back resumes the same file, and it is released once the scene is no
// longer a video.

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "core/cells/Cells.h"

namespace nolvex {

class MediaSession;

class AmbientScenePlayer {
 public:
  // Makes a media player; null where media cannot be played.
  using MakeSession = std::function<std::unique_ptr<MediaSession>()>;

  explicit AmbientScenePlayer(MakeSession makeSession);
  ~AmbientScenePlayer();
  AmbientScenePlayer(const AmbientScenePlayer&) = delete;
  AmbientScenePlayer& operator=(const AmbientScenePlayer&) = delete;

  // One more view shows the scene: opens it when needed and plays. Answers the video output,
  // null where media cannot be played.
  std::shared_ptr<MediaSession> show(const QString& path, bool muted);
  // Makes the player on first need (repeating its one file), opens the file when it is not the
  // one open (which starts it), and sets the volume: silent when muted, else full.
  std::shared_ptr<MediaSession> open(const QString& path, bool muted);
  // One view fewer; with none left the player pauses and keeps its place.
  void hide();
  // Disposes of the player and forgets the file and the views.
  void release();

  int visibleCount() const { return visible_; }
  const std::optional<QString>& openPath() const { return openPath_; }
  bool hasPlayer() const { return session_ != nullptr; }

 private:
  MakeSession makeSession_;
  std::shared_ptr<MediaSession> session_;
  std::optional<QString> openPath_;
  int visible_ = 0;
};

// The scene player for the container's life. It is released whenever the active background
// stops being a video scene (looked at on every change of the background or the theme pack),
// and when the cell goes.
extern const Cell<std::shared_ptr<AmbientScenePlayer>> ambientScenePlayerProvider;

}  // namespace nolvex
