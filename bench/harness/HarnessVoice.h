#pragma once
// Stand-ins for the microphone, the audio player and the recogniser, so the voice views can be
// looked at and driven on a machine without audio.

#include <QString>
#include <memory>

namespace nolvex {

class PlatformRegistry;

struct HarnessVoice {
  // What the recogniser hears soon after it starts listening, and gives as its final words.
  QString words;
  // What the player reports for any note: its length, and where playback stands once played.
  qint64 clipMs = 12'000;
  qint64 playedMs = 4'000;
};

std::shared_ptr<PlatformRegistry> harnessVoicePlatform(const HarnessVoice& voice);

}  // namespace nolvex
