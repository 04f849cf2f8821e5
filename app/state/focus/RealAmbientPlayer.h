#pragma once
// Loops one sound file without a gap: WAV files and short or unmeasured files in the audio
// player's own loop mode, longer MP3 files by crossfading two players near the end.

#include <QString>
#include <chrono>
#include <memory>
#include <optional>

namespace nolvex {

class AudioPlayer;
class AmbientLoopClock;
class PendingTimer;

class RealAmbientPlayer {
 public:
  static constexpr std::chrono::milliseconds kCrossfade{3200};
  static constexpr int kFadeSteps = 32;
  static constexpr std::chrono::milliseconds kFadeStep{kCrossfade / kFadeSteps};
  static constexpr std::chrono::milliseconds kPoll{150};
  // Polls that wait for the length of a file still loading (3 s) before it counts as unknown.
  static constexpr int kLengthWaitPolls = 20;

  // Without two players (no audio here) every call does nothing.
  RealAmbientPlayer(std::unique_ptr<AudioPlayer> a, std::unique_ptr<AudioPlayer> b,
                    std::shared_ptr<AmbientLoopClock> clock);
  ~RealAmbientPlayer();

  // Stops whatever plays and loops the file at path at the volume (0 … 1), from player A.
  void play(const QString& path, double volume);
  void stop();
  void pause();
  void resume();
  // Stores the level; the front player takes it at once unless a crossfade runs, whose next
  // step applies it to both.
  void setVolume(double volume);

  // False where there are no audio players: nothing would sound.
  bool canPlay() const { return playerA_ != nullptr; }

  // A path counts as WAV unless it ends with ".mp3".
  static bool isWav(const QString& path);

 private:
  AudioPlayer* back() const;
  void tick();
  void beginCrossfade();
  void fadeStep();
  void setLoop(AudioPlayer& player, bool loop);
  // The length of the front player's file, none while unknown.
  std::optional<qint64> frontDuration() const;
  bool frontPlays() const;

  std::unique_ptr<AudioPlayer> playerA_;
  std::unique_ptr<AudioPlayer> playerB_;
  std::shared_ptr<AmbientLoopClock> clock_;
  AudioPlayer* front_ = nullptr;
  QString source_;
  bool fadeLoop_ = false;
  bool fading_ = false;
  bool paused_ = false;
  double volume_ = 1.0;
  std::optional<qint64> durationMs_;
  // Polls so far of the current file whose length is not known yet.
  int lengthWaitPolls_ = 0;
  // The player (A or B) whose file has loaded and plays.
  AudioPlayer* sounding_[2] = {nullptr, nullptr};
  int fadeStepCount_ = 0;
  std::unique_ptr<PendingTimer> poll_;
  std::unique_ptr<PendingTimer> fadeTimer_;
};

}  // namespace nolvex
