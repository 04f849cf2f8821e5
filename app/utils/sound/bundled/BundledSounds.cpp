/*
 * Maps asset paths to functions that synthesise the matching WAV bytes on demand. One constant
 * table holds a plain function pointer per sound, and small templates bring generators of
 * different signatures into that one shape. Recordings pass through finishRecording and effects
 * through finishEffect, while the two calm renders skip both. A caller takes the whole table or
 * looks up one path, then calls the entry's wav pointer; no result is kept here, so each call
 * renders again.
 */
#include "utils/sound/bundled/BundledSounds.h"

#include <array>

#include "utils/sound/CalmComposer.h"
#include "utils/sound/CalmRender.h"
#include "utils/sound/bundled/GrooveLoops.h"
#include "utils/sound/bundled/InterfaceEffects.h"
#include "utils/sound/bundled/LoopFinish.h"
#include "utils/sound/bundled/NatureLoops.h"

namespace nolvex {
namespace {

// The generator is a template argument, so each one yields its own parameterless function whose
// address fits BundledSound::wav. A capturing lambda would not convert to that pointer.
template <std::vector<float> (*Loop)()>
QByteArray recordingOf() {
  return finishRecording(Loop());
}

// For one-shot sounds: finishEffect levels by peak and fades both ends to zero, which would leave
// a gap at the seam of a loop.
template <std::vector<float> (*Effect)()>
QByteArray effectOf() {
  return finishEffect(Effect());
}

// The variant is fixed at compile time as well, so variantOf with chime and 2 is a separate
// function that calls chime(2).
template <std::vector<float> (*Effect)(int), int Variant>
QByteArray variantOf() {
  return finishEffect(Effect(Variant));
}

QByteArray calmPadRender() {
  return renderCalm(composeCalm(0));
}

QByteArray meditationRender() {
  return renderMeditation(0);
}

using BundledKind = BundledSoundKind;

constexpr BundledKind kRecording = BundledKind::recording;
constexpr BundledKind kEffect = BundledKind::effect;

// The size is written out, so it has to change together with the rows: a row too many does not
// compile, but a row too few leaves a last entry with a null wav pointer. The kind and the
// template in a row are not checked against each other and must be kept in step by hand.
const std::array<BundledSound, 45> kBundledSounds{{
    {"audio/meditation.wav", BundledKind::render, &meditationRender},
    {"audio/calm_pad.wav", BundledKind::render, &calmPadRender},
    {"audio/rain.v2.mp3", kRecording, &recordingOf<&NatureLoops::rain>},
    {"audio/ocean.v2.mp3", kRecording, &recordingOf<&NatureLoops::ocean>},
    {"audio/brown_noise.v2.mp3", kRecording, &recordingOf<&NatureLoops::brownNoise>},
    {"audio/fireplace.v2.mp3", kRecording, &recordingOf<&NatureLoops::fireplace>},
    {"audio/forest.v2.mp3", kRecording, &recordingOf<&NatureLoops::forest>},
    {"audio/night_crickets.v2.mp3", kRecording, &recordingOf<&NatureLoops::nightCrickets>},
    {"audio/city_rain.v2.mp3", kRecording, &recordingOf<&NatureLoops::cityRain>},
    {"audio/space_hum.v2.mp3", kRecording, &recordingOf<&NatureLoops::spaceHum>},
    {"audio/crystal_chimes.v2.mp3", kRecording, &recordingOf<&NatureLoops::crystalChimes>},
    {"audio/summer_cicadas.v2.mp3", kRecording, &recordingOf<&NatureLoops::summerCicadas>},
    {"audio/spring_stream.v2.mp3", kRecording, &recordingOf<&NatureLoops::springStream>},
    {"audio/winter_wind.v2.mp3", kRecording, &recordingOf<&NatureLoops::winterWind>},
    {"audio/thunderstorm.v2.mp3", kRecording, &recordingOf<&NatureLoops::thunderstorm>},
    {"audio/cafe_murmur.v2.mp3", kRecording, &recordingOf<&NatureLoops::cafeMurmur>},
    {"audio/koi_pond.mp3", kRecording, &recordingOf<&NatureLoops::koiPond>},
    {"audio/lofi_study.v2.wav", kRecording, &recordingOf<&GrooveLoops::lofiStudy>},
    {"audio/lofi_midnight.v2.wav", kRecording, &recordingOf<&GrooveLoops::lofiMidnight>},
    {"audio/lofi_sakura.v2.wav", kRecording, &recordingOf<&GrooveLoops::lofiSakura>},
    {"audio/lofi_pixel.v2.wav", kRecording, &recordingOf<&GrooveLoops::lofiPixel>},
    {"audio/lofi_rain.v2.wav", kRecording, &recordingOf<&GrooveLoops::lofiRain>},
    {"audio/lofi_drive.v2.wav", kRecording, &recordingOf<&GrooveLoops::lofiDrive>},
    {"audio/real_tokyo_lofi.v2.mp3", kRecording, &recordingOf<&GrooveLoops::tokyoLofi>},
    {"audio/real_lamp_light.v2.mp3", kRecording, &recordingOf<&GrooveLoops::lampLight>},
    {"audio/real_lofi_hiphop.v2.mp3", kRecording, &recordingOf<&GrooveLoops::lofiHipHop>},
    {"audio/real_lofi_relax.v2.mp3", kRecording, &recordingOf<&GrooveLoops::slowSunday>},
    {"audio/real_chill.v2.mp3", kRecording, &recordingOf<&GrooveLoops::chillVibes>},
    {"sfx/done.wav", kEffect, &effectOf<&InterfaceEffects::done>},
    {"sfx/chime_0.wav", kEffect, &variantOf<&InterfaceEffects::chime, 0>},
    {"sfx/chime_1.wav", kEffect, &variantOf<&InterfaceEffects::chime, 1>},
    {"sfx/chime_2.wav", kEffect, &variantOf<&InterfaceEffects::chime, 2>},
    {"sfx/chime_3.wav", kEffect, &variantOf<&InterfaceEffects::chime, 3>},
    {"sfx/crunch_0.wav", kEffect, &variantOf<&InterfaceEffects::crunch, 0>},
    {"sfx/crunch_1.wav", kEffect, &variantOf<&InterfaceEffects::crunch, 1>},
    {"sfx/crackle_0.wav", kEffect, &variantOf<&InterfaceEffects::crackle, 0>},
    {"sfx/crackle_1.wav", kEffect, &variantOf<&InterfaceEffects::crackle, 1>},
    {"sfx/crackle_2.wav", kEffect, &variantOf<&InterfaceEffects::crackle, 2>},
    {"sfx/drip_0.wav", kEffect, &variantOf<&InterfaceEffects::drip, 0>},
    {"sfx/drip_1.wav", kEffect, &variantOf<&InterfaceEffects::drip, 1>},
    {"sfx/drip_2.wav", kEffect, &variantOf<&InterfaceEffects::drip, 2>},
    {"sfx/thunder.wav", kEffect, &effectOf<&InterfaceEffects::thunder>},
    {"sfx/pop_0.wav", kEffect, &variantOf<&InterfaceEffects::pop, 0>},
    {"sfx/pop_1.wav", kEffect, &variantOf<&InterfaceEffects::pop, 1>},
    {"sfx/pop_2.wav", kEffect, &variantOf<&InterfaceEffects::pop, 2>},
}};

}  // namespace

// The span refers to the constant table itself, so it stays valid for the whole run.
std::span<const BundledSound> bundledSounds() {
  return kBundledSounds;
}

// The match is exact and includes the version part: "audio/rain.v2.mp3" is found, "audio/rain.mp3"
// gives null. The pointer leads into the table and must not be deleted.
const BundledSound* findBundledSound(const QString& assetPath) {
  for (const BundledSound& sound : kBundledSounds) {
    if (assetPath == QLatin1String(sound.assetPath)) return &sound;
  }
  return nullptr;
}

// The file ending decides, not the kind: rain.v2.mp3 and lofi_study.v2.wav are both recordings,
// yet the answer is true for the first and false for the second.
bool bundledAsMp3(const BundledSound& sound) {
  return QLatin1String(sound.assetPath).endsWith(QLatin1String(".mp3"));
}

}  // namespace nolvex
