/*
 * Builds each loop from a constant seed along one path: a `LoopMix` is sized, noise is shaped into
 * its bed, grains go into its events and steady tones into its periodic layer where the sound has
 * them, and `close()` folds the layers into the answer. One random stream runs through a whole
 * loop, so adding, removing or reordering a draw changes what is drawn after it. Swells of the bed
 * run in whole cycles over the loop, so the tail that is folded back is at the same point of each
 * swell as the start it meets.
 */
#include "utils/sound/bundled/NatureLoops.h"

#include <array>
#include <cmath>
#include <numbers>

#include "utils/sound/SeededRandom.h"
#include "utils/sound/SoundFormat.h"
#include "utils/sound/bundled/LoopMix.h"
#include "utils/sound/bundled/TextureKit.h"

namespace nolvex::NatureLoops {
namespace {

using TextureKit::addBurst;
using TextureKit::addPing;
using TextureKit::addSwell;
using TextureKit::BandPass;
using TextureKit::between;
using TextureKit::BrownNoise;
using TextureKit::Burst;
using TextureKit::fillNoiseBed;
using TextureKit::HighPass;
using TextureKit::loopHz;
using TextureKit::loopWave;
using TextureKit::LowPass;
using TextureKit::Ping;
using TextureKit::scatter;

// Over 40 s, tones of whole cycles lie 1/40 = 0.025 Hz apart, so snapping a pitch to the loop
// moves it by at most 0.0125 Hz.
constexpr double kNatureLoopSeconds = 40.0;
// Longer than the grains that can start near the loop's end, so they ring out in full before the
// fold; the bells need more and set their own tail.
constexpr double kNatureTailSeconds = 2.0;
constexpr double kNatureTwoPi = 2.0 * std::numbers::pi;

// 0 … 1 swell of whole periods over the loop.
double swellOf(double t, double loop, int cycles, double phase = 0.0) {
  return 0.5 + 0.5 * loopWave(t, loop, cycles, phase);
}

// Adds a sine of whole cycles over the loop to its periodic layer.
void addTone(LoopMix& mix, double hz, double gain, int wobbleCycles = 0, double wobble = 0.0) {
  const double loop = mix.seconds();
  const double f = loopHz(hz, loop);
  std::span<float> out = mix.periodic();
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSoundSampleRate;
    // With the default arguments the wave is sin(0) = 0 and the level stays 1; otherwise the tone
    // peaks at gain × (1 + wobble).
    const double level = 1.0 + wobble * loopWave(t, loop, wobbleCycles);
    out[i] = static_cast<float>(out[i] + std::sin(kNatureTwoPi * f * t) * gain * level);
  }
}

// A chirping bird: a short phrase of quick gliding notes.
void addBirdPhrase(std::span<float> events, double at, double gain, SeededRandom& random) {
  const int notes = 3 + random.nextInt(4);
  const double base = between(random, 2800.0, 4200.0);
  double t = at;
  for (int n = 0; n < notes; ++n) {
    const double start = base * between(random, 0.9, 1.15);
    // The glide of 0.03 s is a quarter of the note's 0.12 s, so by the cut the pitch has covered
    // about 98% of the way to its end.
    const Ping note{start, start * between(random, 0.8, 1.3), 0.03, 0.005, 0.035, 0.12};
    addPing(events, t, gain * between(random, 0.6, 1.0), note);
    t += between(random, 0.08, 0.15);
  }
}

// A struck bell: three inharmonic partials, the higher ones dying sooner.
void addBell(std::span<float> events, double at, double hz, double gain, double ring) {
  // Each partial lasts at least three times its decay, so no more than about 5% of its level is
  // left where it is cut. Start and end pitch are equal, so the glide has no effect on the sound.
  addPing(events, at, gain, Ping{hz, hz, 1.0, 0.003, ring, ring * 3.0});
  addPing(events, at, gain * 0.35, Ping{hz * 2.76, hz * 2.76, 1.0, 0.002, ring * 0.3, ring});
  // A sine above half the sample rate would fold back as a false lower pitch, so the top partial
  // is left out before it gets there.
  if (hz * 5.4 < 0.45 * kSoundSampleRate) {
    addPing(events, at, gain * 0.15, Ping{hz * 5.4, hz * 5.4, 1.0, 0.001, ring * 0.1, ring * 0.4});
  }
}

// A low roll of thunder: brown noise low-passed, a slow attack and a long, uneven decay.
void addRumble(std::span<float> events, double at, double gain, SeededRandom& random) {
  constexpr double kRumbleSeconds = 7.0;
  // `at` must not be negative, since the result is cast to an unsigned index. The loop below also
  // stops at the buffer's end, and with it the noise draws.
  const auto first = static_cast<std::size_t>(std::round(at * kSoundSampleRate));
  const auto count = static_cast<std::size_t>(kRumbleSeconds * kSoundSampleRate);
  BrownNoise brown;
  LowPass low(160.0);
  LowPass lower(160.0);
  const double flutter = between(random, 2.0, 4.0);
  for (std::size_t k = 0; k < count && first + k < events.size(); ++k) {
    const double t = static_cast<double>(k) / kSoundSampleRate;
    const double rise = t < 0.4 ? 0.5 - 0.5 * std::cos(std::numbers::pi * t / 0.4) : 1.0;
    // The roll swings between 0.3 and 1.0 two to four times a second, which makes the decay uneven
    // without ever silencing it.
    const double roll = 0.65 + 0.35 * std::sin(kNatureTwoPi * flutter * t);
    // After 7 s the decay has fallen to exp(−7 / 1.9), about 0.025, so the cut at the end of the
    // roll is faint.
    const double envelope = rise * std::exp(-t / 1.9) * roll;
    const double x = lower.next(low.next(brown.next(TextureKit::whiteSample(random))));
    events[first + k] = static_cast<float>(events[first + k] + x * envelope * gain);
  }
}

}  // namespace

void addRain(LoopMix& mix, SeededRandom& random, const RainShape& shape) {
  const double loop = mix.seconds();
  HighPass high(shape.lowHz);
  LowPass low(shape.highHz);
  LowPass lower(shape.highHz);
  fillNoiseBed(mix.bed(), random, [&](double white, double t) {
    // The two waves add up to at most 0.17, so the hiss stays between 0.83 and 1.17 of its level.
    const double swell = 1.0 + 0.12 * loopWave(t, loop, 3) + 0.05 * loopWave(t, loop, 7, 1.0);
    return lower.next(low.next(high.next(white))) * swell * shape.level;
  });
  std::span<float> events = mix.events();
  // Drops start before the loop's end but may ring past it into the tail, which the fold adds to
  // the start.
  scatter(random, 0.0, loop, shape.dropsPerSecond, [&](double t) {
    const double hz = between(random, shape.lowestDropHz, shape.highestDropHz);
    const double size = random.nextDouble();
    const Ping drop{hz, hz * 1.35, 0.004, 0.0005, 0.004 + 0.01 * size, 0.05};
    // Squaring the size makes small drops the common ones: size 0.5 gives a gain of 0.09, while
    // the largest come close to 0.24. Bigger drops also ring longer, with a decay of up to 14 ms.
    addPing(events, t, (0.04 + 0.2 * size * size) * shape.level, drop);
  });
  // Splashes come at 0.6 of the drop rate, so the default 45 drops a second bring 27 splashes on
  // average.
  scatter(random, 0.0, loop, shape.dropsPerSecond * 0.6, [&](double t) {
    const Burst splash{between(random, 2500.0, 4500.0), 0.8, 0.0004, 0.005, 0.03};
    addBurst(events, t, between(random, 0.1, 0.5) * shape.level, splash, random);
  });
}

std::vector<float> rain() {
  SeededRandom random(102);
  LoopMix mix(kNatureLoopSeconds, kNatureTailSeconds);
  addRain(mix, random, RainShape{});
  return mix.close();
}

std::vector<float> ocean() {
  SeededRandom random(103);
  LoopMix mix(kNatureLoopSeconds, kNatureTailSeconds);
  const double loop = mix.seconds();
  LowPass roar(380.0);
  LowPass roarAgain(380.0);
  BandPass wash(1400.0, 0.5);
  HighPass hiss(3500.0);
  fillNoiseBed(mix.bed(), random, [&](double white, double t) {
    // Six waves in 40 s come about 6.7 s apart. The slower set below has a period of 10 s, so the
    // two together repeat every 20 s.
    const double wave = swellOf(t, loop, 6, -0.6);
    const double set = 0.7 + 0.3 * swellOf(t, loop, 4, 1.1);
    // Squaring the wave narrows the crests and widens the lulls: halfway up, with a full set, the
    // surge is 0.15 + 0.85 × 0.25 = 0.36. It never drops below 0.15, so the sea does not fall
    // silent.
    const double surge = 0.15 + 0.85 * wave * wave * set;
    const double body = roarAgain.next(roar.next(white)) * 2.2 * (0.45 + 0.55 * surge);
    // The wash follows the square of the surge, so it almost vanishes in the lulls (0.15² = 0.02)
    // and returns at the crests, while the body above keeps over half its level throughout.
    const double foam = wash.next(white) * surge * surge * 0.9 + hiss.next(white) * surge * 0.15;
    return body + foam;
  });
  return mix.close();
}

std::vector<float> brownNoise() {
  SeededRandom random(104);
  LoopMix mix(kNatureLoopSeconds, kNatureTailSeconds);
  BrownNoise brown;
  fillNoiseBed(mix.bed(), random, [&](double white, double) { return brown.next(white); });
  return mix.close();
}

std::vector<float> fireplace() {
  SeededRandom random(105);
  LoopMix mix(kNatureLoopSeconds, kNatureTailSeconds);
  const double loop = mix.seconds();
  BrownNoise brown;
  LowPass body(420.0);
  HighPass hiss(2500.0);
  fillNoiseBed(mix.bed(), random, [&](double white, double t) {
    // The two waves share no common divisor in 11 and 17, so the flicker repeats only with the
    // loop. It stays between 0.6 and 1.4.
    const double flicker = 1.0 + 0.25 * loopWave(t, loop, 11) + 0.15 * loopWave(t, loop, 17, 2.0);
    return body.next(brown.next(white)) * 1.6 * flicker + hiss.next(white) * 0.03;
  });
  std::span<float> events = mix.events();
  // Each of these moments starts a cluster rather than one crackle: its sparks follow each other
  // by 4 to 30 ms, close enough to be heard as one snap breaking up.
  scatter(random, 0.0, loop, 9.0, [&](double t) {
    const int sparks = 1 + random.nextInt(4);
    double at = t;
    for (int s = 0; s < sparks; ++s) {
      const Burst crackle{between(random, 1500.0, 4500.0), 1.5, 0.0003,
                          between(random, 0.001, 0.004), 0.02};
      const double size = random.nextDouble();
      // The squared size keeps loud crackles rare: 0.5 gives a gain of 0.65, the top of the range
      // 1.7.
      addBurst(events, at, 0.3 + 1.4 * size * size, crackle, random);
      at += between(random, 0.004, 0.03);
    }
  });
  scatter(random, 0.0, loop, 0.4, [&](double t) {
    const Burst pop{between(random, 700.0, 1200.0), 2.0, 0.0005, 0.012, 0.06};
    addBurst(events, t, between(random, 1.0, 1.8), pop, random);
  });
  return mix.close();
}

std::vector<float> forest() {
  SeededRandom random(106);
  LoopMix mix(kNatureLoopSeconds, kNatureTailSeconds);
  const double loop = mix.seconds();
  BandPass leaves(1800.0, 0.6);
  LowPass breeze(250.0);
  fillNoiseBed(mix.bed(), random, [&](double white, double t) {
    // The faster swell only scales the slower one, so gusts reach 1.0 at most and the leaves never
    // fall below 0.55 of their level.
    const double gust = 0.55 + 0.45 * swellOf(t, loop, 3) * (0.7 + 0.3 * swellOf(t, loop, 7, 1.3));
    return leaves.next(white) * gust + breeze.next(white) * 0.6 * gust;
  });
  std::span<float> events = mix.events();
  // Phrases start no later than a second before the loop's end, which leaves room for a whole
  // phrase before the seam.
  scatter(random, 0.5, loop - 1.0, 0.25,
          [&](double t) { addBirdPhrase(events, t, between(random, 0.15, 0.35), random); });
  return mix.close();
}

std::vector<float> nightCrickets() {
  SeededRandom random(107);
  LoopMix mix(kNatureLoopSeconds, kNatureTailSeconds);
  const double loop = mix.seconds();
  LowPass air(300.0);
  fillNoiseBed(mix.bed(), random, [&](double white, double) { return air.next(white) * 0.5; });
  std::span<float> events = mix.events();
  struct Cricket {
    double hz;
    double period;
    double gain;
  };
  constexpr std::array<Cricket, 3> kCrickets{
      {{4300.0, 0.55, 0.25}, {4650.0, 0.68, 0.16}, {3950.0, 0.83, 0.1}}};
  for (const Cricket& cricket : kCrickets) {
    // Each cricket starts at a random point of its own period and then varies each gap by up to
    // 7%, so the three drift against each other instead of locking into one rhythm.
    for (double t = between(random, 0.0, cricket.period); t < loop;
         t += cricket.period * between(random, 0.93, 1.07)) {
      for (int pulse = 0; pulse < 3; ++pulse) {
        const Ping chirp{cricket.hz, cricket.hz, 1.0, 0.003, 0.006, 0.02};
        // Pulses start 35 ms apart and last 20 ms, so 15 ms of silence separates them and the
        // chirp stays a trill.
        addPing(events, t + pulse * 0.035, cricket.gain, chirp);
      }
    }
  }
  // An owl now and then: "hoo … hoo-hoo", soft and low.
  for (const double at : {6.2, 21.4, 33.1}) {
    for (const double offset : {0.0, 0.75, 1.05}) {
      const Ping hoot{430.0, 375.0, 0.15, 0.06, 0.22, 0.6};
      addPing(events, at + offset, 0.45, hoot);
      // The overtone glides from 860 to 750 Hz with the same glide time as the hoot, so it stays
      // exactly an octave above it all the way down.
      addPing(events, at + offset, 0.06, Ping{860.0, 750.0, 0.15, 0.06, 0.15, 0.5});
    }
  }
  return mix.close();
}

std::vector<float> cityRain() {
  SeededRandom random(108);
  LoopMix mix(kNatureLoopSeconds, kNatureTailSeconds);
  const double loop = mix.seconds();
  // The rain goes in first; the traffic below is added to the bed it leaves, so that loop must add
  // to each sample and not overwrite it.
  addRain(mix, random, RainShape{300.0, 2600.0, 25.0, 1000.0, 2600.0, 0.8});
  LowPass traffic(120.0);
  BrownNoise brown;
  std::span<float> bed = mix.bed();
  for (std::size_t i = 0; i < bed.size(); ++i) {
    const double t = static_cast<double>(i) / kSoundSampleRate;
    // These filters start from rest, without the settling second of `fillNoiseBed`. The fold fades
    // the bed's start in from zero, which covers their first samples.
    const double far = traffic.next(brown.next(TextureKit::whiteSample(random)));
    bed[i] = static_cast<float>(bed[i] + far * 1.5 * (0.75 + 0.25 * loopWave(t, loop, 2)));
  }
  std::span<float> events = mix.events();
  // A gutter dripping steadily, and now and then a car passing on the wet street.
  for (double t = 0.3; t < loop; t += between(random, 0.6, 0.9)) {
    const double hz = between(random, 900.0, 1300.0);
    addPing(events, t, 0.12, Ping{hz, hz * 1.6, 0.012, 0.0008, 0.03, 0.15});
  }
  // Each car lasts 4.5 s, so the last is gone by 32.5 s and none crosses the seam.
  for (const double at : {3.0, 17.5, 28.0}) {
    addSwell(events, at, 4.5, 0.9, 700.0, 0.5, random);
  }
  return mix.close();
}

std::vector<float> spaceHum() {
  SeededRandom random(109);
  LoopMix mix(kNatureLoopSeconds, kNatureTailSeconds);
  BrownNoise brown;
  LowPass vent(180.0);
  fillNoiseBed(mix.bed(), random,
               [&](double white, double) { return vent.next(brown.next(white)) * 1.2; });
  // The tones go to the periodic layer because the fold would double a steady sine. Their wobbles
  // run 2, 3, 5, 4 and 1 times per loop, so they do not swell together.
  addTone(mix, 55.0, 0.22, 2, 0.2);
  addTone(mix, 110.0, 0.14, 3, 0.25);
  addTone(mix, 82.5, 0.08, 5, 0.3);
  addTone(mix, 165.2, 0.05, 4, 0.4);
  addTone(mix, 880.0, 0.006, 1, 0.5);
  return mix.close();
}

std::vector<float> crystalChimes() {
  SeededRandom random(110);
  constexpr double kChimeRing = 2.2;
  // The tail equals the longest partial of a bell, 3 × 2.2 = 6.6 s, so a bell struck just before
  // the loop's end still rings out in full over the start. Change the two together.
  LoopMix mix(kNatureLoopSeconds, 3.0 * kChimeRing);
  const double loop = mix.seconds();
  LowPass air(600.0);
  fillNoiseBed(mix.bed(), random, [&](double white, double) { return air.next(white) * 0.08; });
  addTone(mix, 261.6, 0.015, 2, 0.4);
  constexpr std::array<double, 6> kPentatonic{1046.5, 1174.7, 1318.5, 1568.0, 1760.0, 2093.0};
  std::span<float> events = mix.events();
  scatter(random, 0.0, loop, 0.9, [&](double t) {
    // The argument of `nextInt` must match the size of the array, as the index is not checked.
    const double hz = kPentatonic[static_cast<std::size_t>(random.nextInt(6))];
    addBell(events, t, hz, between(random, 0.12, 0.35), kChimeRing);
  });
  return mix.close();
}

std::vector<float> summerCicadas() {
  SeededRandom random(111);
  LoopMix mix(kNatureLoopSeconds, kNatureTailSeconds);
  const double loop = mix.seconds();
  BandPass first(5200.0, 4.0);
  BandPass second(6100.0, 5.0);
  BandPass breeze(500.0, 0.7);
  // The buzz shapes the bed, whose tail is crossfaded over the start. At a whole number of cycles
  // (95 Hz × 40 s = 3800) both sides pulse in step; otherwise the seam would blur two buzzes out
  // of phase.
  const double buzz = loopHz(95.0, loop);
  const double buzzOther = loopHz(118.0, loop);
  fillNoiseBed(mix.bed(), random, [&](double white, double t) {
    const double pulse = std::pow(0.5 + 0.5 * std::sin(kNatureTwoPi * buzz * t), 2.0);
    const double pulseOther = std::pow(0.5 + 0.5 * std::sin(kNatureTwoPi * buzzOther * t), 2.0);
    // The choruses call 4 and 3 times per loop, so they drift in and out of overlap. The power of
    // 1.5 lengthens the quiet between calls.
    const double call = std::pow(swellOf(t, loop, 4, 0.4), 1.5);
    const double callOther = std::pow(swellOf(t, loop, 3, 2.2), 1.5);
    const double gust = 0.5 + 0.5 * swellOf(t, loop, 2, 0.9);
    return first.next(white) * pulse * call * 1.2 + second.next(white) * pulseOther * callOther +
           breeze.next(white) * gust * 0.5;
  });
  return mix.close();
}

std::vector<float> springStream() {
  SeededRandom random(112);
  LoopMix mix(kNatureLoopSeconds, kNatureTailSeconds);
  const double loop = mix.seconds();
  BandPass water(1200.0, 0.5);
  LowPass under(300.0);
  fillNoiseBed(mix.bed(), random, [&](double white, double t) {
    return water.next(white) * 0.5 * (1.0 + 0.1 * loopWave(t, loop, 5)) + under.next(white) * 0.5;
  });
  std::span<float> events = mix.events();
  scatter(random, 0.0, loop, 90.0, [&](double t) {
    const double hz = between(random, 500.0, 1400.0);
    const double size = random.nextDouble();
    // The pitch rises to between 1.6 and 2.4 times its start, and larger bubbles decay more
    // slowly, from 6 up to 20 ms, as well as sounding louder.
    const Ping bubble{hz, hz * between(random, 1.6, 2.4), 0.012, 0.001, 0.006 + 0.014 * size, 0.06};
    addPing(events, t, 0.05 + 0.25 * size * size, bubble);
  });
  return mix.close();
}

std::vector<float> winterWind() {
  SeededRandom random(113);
  LoopMix mix(kNatureLoopSeconds, kNatureTailSeconds);
  const double loop = mix.seconds();
  BandPass body(450.0, 2.5);
  BandPass whistle(950.0, 18.0);
  LowPass rumble(150.0);
  std::size_t sample = 0;
  fillNoiseBed(mix.bed(), random, [&](double white, double t) {
    const double centre = 450.0 + 200.0 * loopWave(t, loop, 3) + 120.0 * loopWave(t, loop, 7, 0.7);
    // Retuning costs a sine and a cosine per filter, and the centre moves slowly, so every 32nd
    // sample is enough. The first call already retunes, and during the settling second t is 0, so
    // the filters settle at the pitch the loop opens with.
    if (sample++ % 32 == 0) {
      body.tune(centre, 2.5);
      whistle.tune(centre * 2.1, 18.0);
    }
    const double gust = 0.35 + 0.65 * swellOf(t, loop, 4, 0.3);
    // The squared gust makes the whistle stand out only in strong wind: at the weakest gust it
    // keeps 0.35² = 0.12 of its level, the body 0.35.
    return body.next(white) * gust + whistle.next(white) * 0.9 * gust * gust +
           rumble.next(white) * 0.5;
  });
  return mix.close();
}

std::vector<float> thunderstorm() {
  SeededRandom random(114);
  LoopMix mix(kNatureLoopSeconds, kNatureTailSeconds);
  addRain(mix, random, RainShape{350.0, 6000.0, 70.0, 1800.0, 5000.0, 1.2});
  std::span<float> events = mix.events();
  // The latest roll starts before 31 s and lasts 7 s, so the thunder is over by 38 s and does not
  // reach the seam.
  for (const double at : {5.5, 18.0, 29.5}) {
    addRumble(events, at + between(random, 0.0, 1.5), between(random, 12.0, 18.0), random);
  }
  addBurst(events, 18.1, 1.2, Burst{1400.0, 0.5, 0.004, 0.09, 0.4}, random);
  return mix.close();
}

std::vector<float> cafeMurmur() {
  SeededRandom random(115);
  LoopMix mix(kNatureLoopSeconds, kNatureTailSeconds);
  const double loop = mix.seconds();
  BrownNoise brown;
  LowPass room(220.0);
  fillNoiseBed(mix.bed(), random,
               [&](double white, double) { return room.next(brown.next(white)) * 0.8; });
  std::span<float> events = mix.events();
  // Each voice talks in runs of syllables with pauses between them; the syllables move between
  // the bands of the vowels, so the sum is a murmur without words.
  constexpr std::array<double, 6> kVowelBands{450.0, 650.0, 900.0, 1200.0, 1700.0, 2300.0};
  for (int voice = 0; voice < 7; ++voice) {
    const double level = between(random, 0.5, 1.0);
    double t = between(random, 0.0, 1.0);
    while (t < loop) {
      const int run = 4 + random.nextInt(12);
      // The time is tested here as well as in the outer loop, so a run stops at the loop's end;
      // its last syllable may still ring into the tail.
      for (int s = 0; s < run && t < loop; ++s) {
        const double length = between(random, 0.12, 0.28);
        const double band = kVowelBands[static_cast<std::size_t>(random.nextInt(6))];
        addSwell(events, t, length, level * 2.0, band, 3.0, random);
        // The next syllable starts after 80 to 100% of this one, so neighbours overlap by up to a
        // fifth and a run has no hard gaps.
        t += length * between(random, 0.8, 1.0);
      }
      t += between(random, 0.3, 1.6);
    }
  }
  scatter(random, 0.5, loop - 0.5, 0.3, [&](double t) {
    const double hz = between(random, 2800.0, 4200.0);
    addPing(events, t, 0.12, Ping{hz, hz, 1.0, 0.0005, 0.09, 0.3});
    addPing(events, t, 0.05, Ping{hz * 2.7, hz * 2.7, 1.0, 0.0005, 0.04, 0.2});
    // Even the second clink, 0.14 s later and 0.25 s long, ends before the loop does, since the
    // first starts before `loop - 0.5`.
    if (random.nextBool()) addPing(events, t + 0.14, 0.07, Ping{hz, hz, 1.0, 0.0005, 0.07, 0.25});
  });
  return mix.close();
}

std::vector<float> koiPond() {
  SeededRandom random(116);
  LoopMix mix(kNatureLoopSeconds, kNatureTailSeconds);
  const double loop = mix.seconds();
  LowPass water(700.0);
  BandPass breeze(900.0, 0.7);
  fillNoiseBed(mix.bed(), random, [&](double white, double t) {
    return water.next(white) * 0.6 * (0.8 + 0.2 * swellOf(t, loop, 3)) +
           breeze.next(white) * 0.12 * swellOf(t, loop, 2, 1.0);
  });
  std::span<float> events = mix.events();
  scatter(random, 0.0, loop, 12.0, [&](double t) {
    const double hz = between(random, 400.0, 900.0);
    const Ping trickle{hz, hz * 1.8, 0.015, 0.001, 0.012, 0.06};
    addPing(events, t, between(random, 0.03, 0.12), trickle);
  });
  // About six plops fall in a loop (38 s × 0.15). Each is a rising ping with a burst of noise 10
  // ms behind it, and the margin of a second keeps both clear of the seam.
  scatter(random, 1.0, loop - 1.0, 0.15, [&](double t) {
    addPing(events, t, 0.35, Ping{250.0, 700.0, 0.02, 0.001, 0.05, 0.25});
    addBurst(events, t + 0.01, 0.4, Burst{900.0, 1.0, 0.001, 0.02, 0.1}, random);
  });
  return mix.close();
}

}  // namespace nolvex::NatureLoops
