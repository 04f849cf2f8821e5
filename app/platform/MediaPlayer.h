#pragma once
// A media player with video output: files or playlists, transport, looping, its picture as a
// widget or a frame grab, and events for opening, length, position, playing and end of file.

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/PlatformPlugin.h"

class QWidget;

namespace nolvex {

enum class LoopMode { None, One, All };

// Whether an opened playlist waits paused at its first file or starts playing once loaded.
enum class MediaStart { Paused, Playing };

// Every event reaches its handler on the main loop; a handler set again replaces the previous
// one. After close() no handler is called again and every call does nothing. No call throws:
// what cannot be played is reported through onOpened and the diagnostics.
class MediaSession {
 public:
  virtual ~MediaSession() = default;
  // Opens the playlist at its first file, replacing what was open, paused or playing once
  // loaded. Only existing regular local files given by absolute path are opened; other entries
  // (addresses, any text with a protocol prefix) are left out, and a playlist left empty counts
  // as a file that cannot be played (no length). onOpened follows once, when the first file is
  // loaded or has failed to load.
  virtual void open(const QStringList& playlist, MediaStart start) = 0;
  void open(const QStringList& playlist) { open(playlist, MediaStart::Paused); }
  // On a file played to its end, starts again from the beginning; asked before the file has
  // loaded, playback starts once it has.
  virtual void play() = 0;
  virtual void pause() = 0;
  // Ends playback and unloads the playlist; the session stays ready for the next open.
  virtual void stop() = 0;
  // Moves to the next or previous file of the playlist; at either end only a looping playlist
  // wraps around.
  virtual void next() = 0;
  virtual void previous() = 0;
  virtual void seekMs(qint64 position) = 0;
  virtual void setVolume(double volume) = 0;  // 0 … 1
  // The volume last set, 1 at start.
  virtual double volume() const = 0;
  virtual void setLoopMode(LoopMode mode) = 0;
  virtual qint64 positionMs() const = 0;
  // Zero while unknown and for a file that cannot be played.
  virtual qint64 durationMs() const = 0;
  virtual bool isPlaying() const = 0;
  // The files of the open playlist that were accepted, and the index of the current one (-1
  // while none is current).
  virtual int playlistCount() const = 0;
  virtual int playlistPosition() const = 0;
  // Playback waits for data of the file.
  virtual bool isBuffering() const = 0;
  // The width in pixels of the current file's picture; 0 while unknown or for sound alone.
  virtual int videoWidth() const = 0;
  // Releases the player: stops playback and frees the decoder at once. A second call does
  // nothing.
  virtual void close() = 0;
  // A widget that shows the video, covering and cropped on black; owned by the caller.
  virtual QWidget* createVideoSurface(QWidget* parent) = 0;
  virtual QImage grabFrame() = 0;
  virtual void onOpened(std::function<void(bool playable)> handler) = 0;
  virtual void onPositionChanged(std::function<void(qint64 positionMs)> handler) = 0;
  virtual void onDurationChanged(std::function<void(qint64 durationMs)> handler) = 0;
  virtual void onPlayingChanged(std::function<void(bool playing)> handler) = 0;
  // Once each time playback reaches the end of the file; the player stays on its last frame.
  virtual void onEndOfFile(std::function<void()> handler) = 0;
  // The current file of the playlist changed: its index, -1 while none is current.
  virtual void onPlaylistPositionChanged(std::function<void(int index)> handler) = 0;
  // Playback started or stopped waiting for data.
  virtual void onBufferingChanged(std::function<void(bool buffering)> handler) = 0;
  // The picture's width changed: at least 1 once the first frame is decoded, 0 for sound alone.
  virtual void onVideoWidthChanged(std::function<void(int width)> handler) = 0;
  // A new frame was rendered; grabFrame answers it.
  virtual void onFrame(std::function<void()> handler) = 0;
};

class MediaPlayer : public PlatformPlugin {
 public:
  static constexpr const char* kChannel = "nolvex/media_player";
  class Unavailable;

  // Null when media cannot be played here.
  virtual std::unique_ptr<MediaSession> createSession() = 0;
};

class MediaPlayer::Unavailable final : public MediaPlayer {
 public:
  bool isAvailable() const override { return false; }
  std::unique_ptr<MediaSession> createSession() override { return nullptr; }
};

}  // namespace nolvex
