#pragma once
// Test helpers: a recorder and audio players that remember what they were asked and answer what
// the test sets, and one call that registers them (with a speech engine) in a container.

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/AudioPlayers.h"
#include "platform/AudioRecorder.h"

namespace nolvex {
class Container;
class SpeechRecognition;
}  // namespace nolvex

namespace nolvex::testing {

class FakeAudioRecorder final : public AudioRecorder {
 public:
  struct Start {
    QString path;
    RecordingSettings settings;
  };

  bool isAvailable() const override { return true; }
  bool hasPermission() override;
  // Writes a small file at the path, as a recording would.
  Status start(const QString& filePath, const RecordingSettings& settings) override;
  bool isRecording() const override { return recording; }
  void stop(std::function<void(const QString& path)> done) override;
  // Answers the stop held back while holdStops is set.
  void finishStop();

  bool permitted = true;
  QString startError;
  // The stop answers no path (the recording was empty).
  bool answerNoPath = false;
  // Stops wait for finishStop(), like an encoder still flushing.
  bool holdStops = false;
  bool recording = false;
  QString currentPath;
  int permissionAsks = 0;
  int stops = 0;
  std::vector<Start> starts;
  std::function<void()> heldStop;
};

// What a fake player was asked, and the handlers it was given; shared with the test so that it
// outlives the player.
struct FakePlayerLog {
  std::vector<AudioSource> sources;
  int plays = 0;
  int pauses = 0;
  int stops = 0;
  // Resumes count as plays too.
  int resumes = 0;
  std::vector<qint64> seeks;
  // Every volume set, in order.
  std::vector<double> volumes;
  // Whether the player loops by itself, as last set.
  bool looping = false;
  // What the player answers when asked; 0 for a length it cannot tell.
  qint64 durationMs = 0;
  qint64 positionMs = 0;
  // Every source is refused, as a file that is gone would be.
  bool refuseSources = false;
  bool alive = true;
  std::function<void(PlayerState)> onState;
  std::function<void(qint64)> onDuration;
  std::function<void(qint64)> onPosition;
  std::function<void()> onEnd;

  void state(PlayerState value) {
    if (alive && onState) onState(value);
  }
  void duration(qint64 ms) {
    if (alive && onDuration) onDuration(ms);
  }
  void position(qint64 ms) {
    if (alive && onPosition) onPosition(ms);
  }
  void end() {
    if (alive && onEnd) onEnd();
  }
};

class FakeAudioPlayers final : public AudioPlayers {
 public:
  bool isAvailable() const override { return true; }
  std::unique_ptr<AudioPlayer> createPlayer() override;
  // The log of the player made last.
  FakePlayerLog& last() { return *logs.back(); }

  std::vector<std::shared_ptr<FakePlayerLog>> logs;
};

struct FakeAudio {
  std::shared_ptr<FakeAudioRecorder> recorder;
  std::shared_ptr<FakeAudioPlayers> players;
};

// Registers a fake recorder and fake players (and the speech plug-in when given) as the
// container's platform plug-ins.
FakeAudio installFakeAudio(Container& container,
                           std::shared_ptr<SpeechRecognition> speech = nullptr);

}  // namespace nolvex::testing
