#pragma once
// Test helpers: a media player whose sessions remember what they were asked, open only when the
// test says so, and report what the test sets.

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "platform/MediaPlayer.h"

namespace nolvex::testing {

// What one fake session was asked and the handlers it was given; shared with the test so that
// it outlives the session.
struct FakeMediaLog {
  // Every file ever opened, and the playlist open now.
  QStringList opened;
  QStringList playlist;
  // Every request in order: "open <paths>[ playing]", "play", "pause", "stop", "seek <ms>",
  // "volume <v>", "loop <mode number>", "close".
  QStringList calls;
  std::vector<qint64> seeks;
  int plays = 0;
  int pauses = 0;
  int closes = 0;
  int stops = 0;
  int nexts = 0;
  int previouses = 0;
  double volume = 1.0;
  // Every loop mode set, in order.
  std::vector<LoopMode> loopModes;
  bool playing = false;
  qint64 position = 0;
  qint64 duration = 0;
  // The index of the current file while a playlist is open.
  int playlistPosition = 0;
  bool buffering = false;
  int videoWidth = 0;
  // What grabFrame answers.
  QImage frame;
  std::function<void(bool)> onOpened;
  std::function<void(qint64)> onPosition;
  std::function<void(qint64)> onDuration;
  std::function<void(bool)> onPlaying;
  std::function<void()> onEnd;
  std::function<void(int)> onPlaylistPosition;
  std::function<void(bool)> onBuffering;
  std::function<void(int)> onVideoWidth;
  std::function<void()> onFrame;

  bool live() const { return closes == 0; }
  // Reports the file loaded with this length (0: it cannot be played).
  void finishOpen(qint64 durationMs);
  void reportPosition(qint64 ms);
  void reportPlaying(bool value);
  void reportEnd();
  void reportPlaylistPosition(int index);
  void reportBuffering(bool value);
  void reportVideoWidth(int width);
  // The player rendered this picture; grabFrame answers it from now on.
  void reportFrame(const QImage& picture);
};

class FakeMediaPlayer final : public MediaPlayer {
 public:
  bool isAvailable() const override { return true; }
  std::unique_ptr<MediaSession> createSession() override;

  FakeMediaLog& last() { return *logs.back(); }
  // Sessions not yet closed.
  int liveSessions() const;

  std::vector<std::shared_ptr<FakeMediaLog>> logs;
  // Every session opens at once with this length.
  bool openAtOnce = false;
  qint64 openDuration = 0;
};

}  // namespace nolvex::testing
