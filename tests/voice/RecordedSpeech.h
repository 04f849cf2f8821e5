#pragma once
// Recorded audio for the recogniser: an input that plays back what the test pushes, silence,
// and a phrase spoken by Debian's espeak-ng, all as 16 kHz mono 16-bit PCM.

#include <QByteArray>
#include <QString>
#include <functional>

#include "speech/SpeechAudioInput.h"

namespace nolvex::testing {

class RecordedAudioInput final : public plugins::SpeechAudioInput {
 public:
  bool hasDevice() const override { return device; }
  bool start(std::function<void(QByteArrayView)> onPcm, std::function<void()> onFailed) override;
  void stop() override;

  // Delivers the bytes as the device would; false once capture has stopped.
  bool push(const QByteArray& pcm);
  // Delivers the bytes in pieces of the given size; answers how many bytes were taken before
  // capture stopped (all of them when it did not).
  qsizetype pushInPieces(const QByteArray& pcm, qsizetype pieceBytes);
  // The device goes away in the middle of a run.
  void fail();

  bool device = true;
  bool startable = true;
  bool capturing = false;
  int starts = 0;

 private:
  std::function<void(QByteArrayView)> onPcm_;
  std::function<void()> onFailed_;
};

QByteArray silencePcm(int milliseconds);

// The phrase as espeak-ng says it, with half a second of silence around it; empty when
// espeak-ng is not installed.
QByteArray spokenPcm(const QString& phrase);

// Runs the event loop until done() holds, as results come back from the decoding thread;
// false when they never do (a guard against hanging, far beyond any real wait).
bool waitFor(const std::function<bool()>& done);

// Whether the US English recognition model is installed where the plug-in looks.
bool englishSpeechModelInstalled();

}  // namespace nolvex::testing
