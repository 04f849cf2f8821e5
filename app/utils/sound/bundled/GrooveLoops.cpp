/*
 * Turns a style into a finished music loop. grooveTrack searches for a seed whose song has the
 * wished mode and tempo, and groove plays that song: bass notes go to the soft voice and also
 * carry pad chords, melody notes go to the chosen keys voice. Drums, record crackle and optional
 * rain are then added to the same LoopMix, drawing in that order from one generator. Closing the
 * mix gives the loop, which is darkened last so that the filter runs over the joined ends.
 */
#include "utils/sound/bundled/GrooveLoops.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>

#include "utils/sound/ChipSong.h"
#include "utils/sound/SeededRandom.h"
#include "utils/sound/SoftVoice.h"
#include "utils/sound/SoundFormat.h"
#include "utils/sound/TrackComposer.h"
#include "utils/sound/bundled/DrumKit.h"
#include "utils/sound/bundled/LoopMix.h"
#include "utils/sound/bundled/NatureLoops.h"
#include "utils/sound/bundled/TextureKit.h"

namespace nolvex::GrooveLoops {
namespace {

constexpr double kGrooveTailSeconds = 2.5;
constexpr double kGrooveChordBeats = 8.0;
constexpr int kGrooveSeedTries = 500;
constexpr int kGrooveMelodyChannel = 0;
constexpr int kGrooveBassChannel = 1;
constexpr double kGrooveBassLevel = 5.0;
constexpr double kGrooveMelodyLevel = 0.16;
constexpr double kGrooveChordLevel = 0.05;
constexpr double kGrooveRelease = 0.25;
constexpr double kGrooveSwing = 0.07;

// A sine at ratio times the note's frequency. Ratios just off a whole number, such as 1.003, beat
// slowly against their neighbour: at 440 Hz the two are 1.32 Hz apart.
struct KeyPartial {
  double ratio;
  double gain;
  double decay;  // seconds; 0 holds the partial while the key is down
};

// The attack is in seconds and must be above zero to have an effect; tremolo is the depth of the
// volume swing around 1, and transpose is in semitones.
struct KeyVoice {
  std::array<KeyPartial, 4> partials;
  double attack;
  double tremolo;
  int transpose;
};

// The voices are static, so the returned reference stays valid. The pad sounds an octave below the
// written note, both as melody and under the chords. The return after the switch covers a value
// outside the enumeration.
const KeyVoice& keyVoiceFor(Keys keys) {
  static const KeyVoice kElectricPiano{
      {{{1.0, 1.0, 1.2}, {2.0, 0.3, 0.25}, {3.0, 0.12, 0.08}, {1.003, 0.3, 1.0}}}, 0.004, 0.08, 0};
  static const KeyVoice kPluck{
      {{{1.0, 1.0, 0.5}, {2.0, 0.45, 0.25}, {3.0, 0.25, 0.12}, {4.0, 0.15, 0.06}}}, 0.001, 0.0, 0};
  static const KeyVoice kSquare{
      {{{1.0, 1.0, 0.0}, {3.0, 0.33, 0.0}, {5.0, 0.2, 0.0}, {7.0, 0.14, 0.0}}}, 0.006, 0.0, 0};
  static const KeyVoice kPad{
      {{{1.0, 0.8, 0.0}, {1.004, 0.8, 0.0}, {2.0, 0.35, 0.0}, {3.0, 0.15, 0.0}}}, 0.12, 0.05, -12};
  switch (keys) {
    case Keys::electricPiano:
      return kElectricPiano;
    case Keys::pluck:
      return kPluck;
    case Keys::square:
      return kSquare;
    case Keys::pad:
      return kPad;
  }
  return kElectricPiano;
}

// Adds one note to the buffer. A start that is negative or not finite is skipped, because
// converting it to an index would be undefined, and samples past the end of the buffer are
// dropped.
void addKeyNote(std::span<float> events, const ChipNote& note, const KeyVoice& voice, double gain) {
  const double first = std::round(note.start * kSoundSampleRate);
  if (!std::isfinite(first) || first < 0.0) return;
  // Pitch 69 is 440 Hz and twelve steps double it, so pitch 69 on the pad, transposed by -12,
  // sounds at 220 Hz.
  const double hz = 440.0 * std::pow(2.0, (note.pitch + voice.transpose - 69) / 12.0);
  const double held = std::max(note.end - note.start, 0.05);
  const auto begin = static_cast<std::size_t>(first);
  // The note lasts four release times beyond the key, one second in all, by which point the
  // release has fallen to about 2 percent and the cut is hard to hear.
  const auto count = static_cast<std::size_t>((held + 4.0 * kGrooveRelease) * kSoundSampleRate);
  // Velocity covers just the upper part of the gain: 127 gives all of it, 64 about 0.78 and 0
  // still 0.55.
  const double level = gain * (0.55 + 0.45 * note.velocity / 127.0);
  for (std::size_t k = 0; k < count && begin + k < events.size(); ++k) {
    const double t = static_cast<double>(k) / kSoundSampleRate;
    // A raised cosine brings the note in from zero without a click. The release multiplies
    // whatever level the attack has reached, so a short note on the slow pad still fades smoothly.
    double envelope =
        t < voice.attack ? 0.5 - 0.5 * std::cos(std::numbers::pi * t / voice.attack) : 1.0;
    if (t > held) envelope *= std::exp(-(t - held) / kGrooveRelease);
    envelope *= 1.0 + voice.tremolo * std::sin(2.0 * std::numbers::pi * 4.5 * t);
    double tone = 0.0;
    for (const KeyPartial& partial : voice.partials) {
      // Partials close to half the sample rate are left out, since above it they would fold back
      // as false lower tones.
      if (hz * partial.ratio >= 0.45 * kSoundSampleRate) continue;
      const double decay = partial.decay > 0.0 ? std::exp(-t / partial.decay) : 1.0;
      tone += std::sin(2.0 * std::numbers::pi * hz * partial.ratio * t) * partial.gain * decay;
    }
    events[begin + k] = static_cast<float>(events[begin + k] + tone * envelope * level);
  }
}

// Lays the pattern bar by bar over the loop, four beats to a bar. The order of the calls fixes
// which random numbers each hit gets, so moving one changes the noise of those after it.
void addDrums(LoopMix& mix, const GrooveStyle& style, double beat, SeededRandom& random) {
  std::span<float> events = mix.events();
  // The song is a whole number of two-bar chords, so rounding merely removes floating-point error;
  // truncating could lose the last bar.
  const auto bars = static_cast<int>(std::lround(mix.seconds() / (4.0 * beat)));
  for (int bar = 0; bar < bars; ++bar) {
    const double t = bar * 4.0 * beat;
    if (style.groove == Groove::steady) {
      for (int b = 0; b < 4; ++b) DrumKit::kick(events, t + b * beat, 0.8);
      DrumKit::snare(events, t + beat, 0.28, random);
      DrumKit::snare(events, t + 3.0 * beat, 0.28, random);
      for (int b = 0; b < 4; ++b) DrumKit::hat(events, t + (b + 0.5) * beat, 0.13, b == 3, random);
      continue;
    }
    DrumKit::kick(events, t, 0.9);
    DrumKit::kick(events, t + 2.5 * beat, 0.75);
    // Every second bar gets an extra soft kick, which makes the pattern two bars long.
    if (bar % 2 == 1) DrumKit::kick(events, t + 1.75 * beat, 0.4);
    DrumKit::snare(events, t + beat, 0.35, random);
    DrumKit::snare(events, t + 3.0 * beat, 0.35, random);
    for (int eighth = 0; eighth < 8; ++eighth) {
      const bool offbeat = eighth % 2 == 1;
      // Offbeat eighths come 0.07 of a beat late: at 80 bpm a beat is 0.75 s, so they lag by about
      // 52 ms.
      const double at = t + (eighth * 0.5 + (offbeat ? kGrooveSwing : 0.0)) * beat;
      // The last eighth of each fourth bar is open and leads into the next four.
      const bool open = bar % 4 == 3 && eighth == 7;
      DrumKit::hat(events, at, offbeat ? 0.07 : 0.11, open, random);
    }
  }
}

// A low-pass run round the closed loop twice, writing only the second time, so the loop point
// has no filter transient.
void warm(std::vector<float>& loop, double hz) {
  TextureKit::LowPass first(hz);
  TextureKit::LowPass second(hz);
  for (const float x : loop) second.next(first.next(x));
  for (float& x : loop) x = static_cast<float>(second.next(first.next(x)));
}

}  // namespace

ComposedTrack grooveTrack(const GrooveStyle& style) {
  // If none of the 500 seeds fits, firstSeed stays chosen, whatever its mode and tempo.
  std::uint64_t chosen = style.firstSeed;
  for (int tries = 0; tries < kGrooveSeedTries; ++tries) {
    const std::uint64_t seed = style.firstSeed + static_cast<std::uint64_t>(tries);
    // Length 0 gives the shortest song, four chords, which keeps the search cheap. This relies on
    // mode and tempo not depending on the wished length.
    const ComposedTrack probe = composeTrack(static_cast<std::int64_t>(seed), 0.0);
    if (probe.major == style.major && probe.bpm >= style.slowestBpm &&
        probe.bpm <= style.fastestBpm) {
      chosen = seed;
      break;
    }
  }
  const ComposedTrack probe = composeTrack(static_cast<std::int64_t>(chosen), 0.0);
  // Eight beats at 80 bpm make a chord of 6 s, so one progression lasts 24 s and two last 48 s. A
  // progression count below one is treated as one.
  const double span = kGrooveChordBeats * 60.0 / probe.bpm;
  return composeTrack(static_cast<std::int64_t>(chosen),
                      span * 4.0 * std::max(style.progressions, 1));
}

std::vector<float> groove(const GrooveStyle& style) {
  const ComposedTrack track = grooveTrack(style);
  const double beat = 60.0 / track.bpm;
  LoopMix mix(track.seconds, kGrooveTailSeconds);
  // The seed comes from firstSeed and not from the seed the search settles on, so style 11 uses 80
  // for its drums and noise wherever the search ends.
  SeededRandom random(style.firstSeed * 7 + 3);
  std::span<float> events = mix.events();

  // The bass gets its own buffer because SoftVoice::voice is given no gain; its level is applied
  // when it is added to the events. Both must have the same length.
  std::vector<float> bass(events.size(), 0.0F);
  const KeyVoice& keys = keyVoiceFor(style.keys);
  const KeyVoice& chords = keyVoiceFor(Keys::pad);
  for (const ChipNote& note : track.song.notes) {
    if (note.channel == kGrooveBassChannel) {
      SoftVoice::voice(bass, note);
      // With the pad's transposition the added notes sound 12 and 19 semitones above the bass: an
      // octave, and a fifth above that. Leaving out the third lets the chord fit major and minor
      // alike.
      for (const int interval : {24, 31}) {
        ChipNote chordNote = note;
        chordNote.pitch += interval;
        addKeyNote(events, chordNote, chords, kGrooveChordLevel);
      }
    } else if (note.channel == kGrooveMelodyChannel) {
      // Notes on other channels, such as the song's own snare, are ignored, because addDrums
      // supplies the beat.
      addKeyNote(events, note, keys, kGrooveMelodyLevel);
    }
  }
  for (std::size_t i = 0; i < events.size(); ++i) {
    events[i] = static_cast<float>(events[i] + bass[i] * kGrooveBassLevel);
  }
  addDrums(mix, style, beat, random);
  DrumKit::vinylCrackle(mix, style.crackle, random);
  // Rain draws last, so switching it on leaves the drums and the crackle of a style unchanged.
  if (style.rain > 0.0) {
    NatureLoops::RainShape rain{500.0, 4000.0, 30.0, 1500.0, 3500.0, style.rain * 0.3};
    NatureLoops::addRain(mix, random, rain);
  }
  std::vector<float> loop = mix.close();
  warm(loop, style.warmthHz);
  return loop;
}

// The values follow the field order of GrooveStyle, so a field inserted there shifts them in each
// of these styles. At 78 to 90 bpm this single progression lasts between 24.6 and 21.3 s.
std::vector<float> lofiStudy() {
  return groove({11, true, 78, 90, 1, Keys::electricPiano, Groove::laidBack, 1.0, 0.0, 4500.0});
}
std::vector<float> lofiMidnight() {
  return groove({21, false, 78, 88, 1, Keys::electricPiano, Groove::laidBack, 1.2, 0.0, 3500.0});
}
std::vector<float> lofiSakura() {
  return groove({31, true, 84, 96, 1, Keys::pluck, Groove::laidBack, 0.8, 0.0, 6000.0});
}
std::vector<float> lofiPixel() {
  return groove({41, true, 84, 100, 1, Keys::square, Groove::laidBack, 0.6, 0.0, 5000.0});
}
std::vector<float> lofiRain() {
  return groove({51, false, 78, 90, 1, Keys::electricPiano, Groove::laidBack, 0.8, 1.0, 4000.0});
}
std::vector<float> lofiDrive() {
  return groove({61, false, 92, 108, 1, Keys::pad, Groove::steady, 0.5, 0.0, 5500.0});
}
// Two progressions double the length: 49.2 s at 78 bpm, 41.7 s at 92.
std::vector<float> tokyoLofi() {
  return groove({71, false, 78, 92, 2, Keys::electricPiano, Groove::laidBack, 1.0, 0.0, 4500.0});
}
std::vector<float> lampLight() {
  return groove({81, true, 78, 88, 2, Keys::electricPiano, Groove::laidBack, 0.8, 0.0, 4000.0});
}
std::vector<float> lofiHipHop() {
  return groove({91, false, 84, 96, 2, Keys::electricPiano, Groove::laidBack, 1.3, 0.0, 5000.0});
}
std::vector<float> slowSunday() {
  return groove({101, true, 78, 84, 2, Keys::pad, Groove::laidBack, 0.6, 0.0, 4000.0});
}
std::vector<float> chillVibes() {
  return groove({111, true, 88, 100, 2, Keys::pluck, Groove::laidBack, 0.7, 0.0, 5500.0});
}

}  // namespace nolvex::GrooveLoops
