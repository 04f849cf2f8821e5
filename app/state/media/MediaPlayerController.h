#pragma once
// The dashboard's media: the queue of the user's video and audio files and the one media player
// that plays them, made on first need and kept until the controller goes; it passes on the
// player's playlist, buffering and frame news to every view that shows the player.

#include <QList>
#include <QStringList>
#include <functional>
#include <memory>

#include "core/cells/Notifier.h"
#include "platform/MediaPlayer.h"
#include "state/media/MediaQueue.h"

namespace nolvex {

class MediaPlayerController final : public StateNotifier<QList<MediaQueueItem>> {
  Q_OBJECT

 public:
  // Makes a player; answers null where media cannot be played.
  using PlayerFactory = std::function<std::unique_ptr<MediaSession>()>;

  explicit MediaPlayerController(PlayerFactory makePlayer);
  ~MediaPlayerController() override;

  // The queue becomes one item per path, in order, and the player plays them as one playlist
  // from the first; an empty list changes nothing.
  void openFiles(const QStringList& paths);
  // Pauses a playing player, else plays.
  void playPause();
  void next();
  void previous();
  // Loop all → loop this one → off → loop all; the queue is published again so views redraw.
  void cycleLoop();
  // Silences the player, remembering its volume, or brings the remembered volume back (100 on
  // the 0 … 100 scale until one was remembered).
  void toggleMute();
  // Empties the queue and stops the player; the player stays for the next use.
  void clear();
  // Releases the player.
  void dispose();

  // The player with its video output, made when needed; null where media cannot be played.
  std::shared_ptr<MediaSession> controller();
  LoopMode loopMode() const { return loopMode_; }
  bool hasPlayer() const { return player_ != nullptr; }
  // The player's current file (-1 while none is current or there is no player) and whether it
  // waits for data.
  int playlistIndex() const;
  bool isBuffering() const;

 signals:
  // The playlist index or the buffering flag changed.
  void playbackChanged();
  // The player rendered a new frame.
  void frameReady();

 private:
  // The only place that makes the player; it starts in the current loop mode.
  MediaSession* ensurePlayer();

  PlayerFactory makePlayer_;
  std::shared_ptr<MediaSession> player_;
  // On the 0 … 100 scale; the player's own runs 0 … 1.
  double lastVolume_ = 100;
  LoopMode loopMode_ = LoopMode::All;
};

}  // namespace nolvex
