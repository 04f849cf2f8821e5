#include "utils/sound/SoftRender.h"

#include <cmath>

#include "utils/sound/ChipSong.h"
#include "utils/sound/OutputStage.h"
#include "utils/sound/SoftVoice.h"
#include "utils/sound/SoundFormat.h"

namespace nolvex {
namespace {

constexpr double kSoftCutoffHz = 520.0;
constexpr std::size_t kSoftTailSamples = 9923;  // round(0.45 × rate): one release
constexpr int kPercussionChannel = 9;

}  // namespace

std::vector<float> mixSoft(const ChipSong& song) {
  // A length that is not a number reads as none; an infinite one is capped like a long one.
  const double cap = song.seconds > 0.0 ? std::fmin(song.seconds, kSoftRenderCapSeconds) : 0.0;
  const auto samples = static_cast<std::size_t>(std::ceil(kSoundSampleRate * cap));
  std::vector<float> buffer(samples + kSoftTailSamples, 0.0F);
  for (const ChipNote& note : song.notes) {
    if (note.channel == kPercussionChannel || !(note.start < cap)) continue;
    SoftVoice::voice(buffer, note);
  }
  buffer.resize(samples);
  return buffer;
}

QByteArray renderSoft(const ChipSong& song) {
  const std::vector<float> mix = mixSoft(song);
  OutputStage stage(kSoftCutoffHz);
  return stage.wavOf(mix);
}

}  // namespace nolvex
