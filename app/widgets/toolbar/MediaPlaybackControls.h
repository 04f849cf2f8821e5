#pragma once
// The media tile's controls in the toolbar: "Add a media" while the queue is empty, else the
// transport, a seek bar, mute, loop, the look button and "Clear", following the shared player.

#include <QPointer>
#include <QWidget>
#include <memory>

#include "platform/MediaPlayer.h"

class QHBoxLayout;

namespace nolvex {

class Container;
class MediaPlayerController;
class ScrubTrack;
class ToolIcon;
class MediaDisplayModeButton;

class MediaPlaybackControls final : public QWidget {
  Q_OBJECT

 public:
  explicit MediaPlaybackControls(Container& container, QWidget* parent = nullptr);

  qint64 positionMs() const { return positionMs_; }
  qint64 durationMs() const { return durationMs_; }
  bool isPlaying() const { return playing_; }
  // 0 … 100.
  double volume() const { return volume_; }
  const std::shared_ptr<MediaSession>& attached() const { return player_; }

  // The progress the seek bar shows: whole milliseconds of position over duration, 0 … 1, and 0
  // while the duration is 0.
  static double progressOf(qint64 positionMs, qint64 durationMs);
  // "Loop off · tap to loop all" and the other two.
  static QString loopTooltip(LoopMode mode);

  // The controls; none while the queue's shape leaves one out.
  ToolIcon* previousButton() const { return previous_; }
  ToolIcon* playButton() const { return play_; }
  ToolIcon* nextButton() const { return next_; }
  ToolIcon* muteButton() const { return mute_; }
  ToolIcon* loopButton() const { return loop_; }
  ToolIcon* clearButton() const { return clear_; }
  ScrubTrack* seekBar() const { return seek_; }
  QWidget* addButton() const { return add_; }

 private:
  // Builds the controls for the queue's shape, or updates them in place when it is unchanged.
  void rebuild();
  void refresh();
  void attach(std::shared_ptr<MediaSession> player);
  void followPlayer();

  Container& container_;
  MediaPlayerController& controller_;
  QHBoxLayout* line_;
  std::shared_ptr<MediaSession> player_;
  qint64 positionMs_ = 0;
  qint64 durationMs_ = 0;
  bool playing_ = false;
  double volume_ = 100;
  // The queue's shape the controls were built for: -1 none yet, 0 empty, 1 one, 2 several.
  int shape_ = -1;
  bool followQueued_ = false;
  QWidget* add_ = nullptr;
  ToolIcon* previous_ = nullptr;
  ToolIcon* play_ = nullptr;
  ToolIcon* next_ = nullptr;
  ScrubTrack* seek_ = nullptr;
  ToolIcon* mute_ = nullptr;
  ToolIcon* loop_ = nullptr;
  MediaDisplayModeButton* mode_ = nullptr;
  ToolIcon* clear_ = nullptr;
};

}  // namespace nolvex
