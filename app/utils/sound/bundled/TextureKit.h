#pragma once
// The small filters and grains the bundled recordings and effects are built from.

#include <cmath>
#include <cstddef>
#include <span>

#include "utils/sound/SeededRandom.h"
#include "utils/sound/SoundFormat.h"

namespace nolvex::TextureKit {

// A one-pole low-pass at `hz`; `next` answers the filtered sample.
struct LowPass {
  explicit LowPass(double hz);
  double next(double x) {
    state += (x - state) * coefficient;
    return state;
  }
  double coefficient;
  double state = 0.0;
};

// What a one-pole low-pass at `hz` takes off: the part above it.
struct HighPass {
  explicit HighPass(double hz) : low(hz) {}
  double next(double x) { return x - low.next(x); }
  LowPass low;
};

// A two-pole band-pass (0 dB at its centre) whose centre may move from sample to sample.
struct BandPass {
  BandPass(double hz, double q);
  void tune(double hz, double q);
  double next(double x);
  double b0 = 0.0;
  double a1 = 0.0;
  double a2 = 0.0;
  double x1 = 0.0;
  double x2 = 0.0;
  double y1 = 0.0;
  double y2 = 0.0;
};

// Brown noise: white noise through a leaky integrator, with what drifts below 20 Hz taken off.
struct BrownNoise {
  double next(double white);
  double level = 0.0;
  HighPass drift{20.0};
};

// A uniform real in [−1, 1).
double whiteSample(SeededRandom& random);
// A real in [low, high).
double between(SeededRandom& random, double low, double high);

// The nearest frequency that runs a whole number of cycles in `loopSeconds`, so a steady tone
// meets itself at the loop point.
double loopHz(double hz, double loopSeconds);
// A slow swell in [−1, 1] that runs `cycles` whole periods over the loop.
double loopWave(double seconds, double loopSeconds, int cycles, double phase = 0.0);

// The shape of a struck or dropped resonance: a sine gliding from `startHz` towards `endHz`
// over `glide` seconds, a raised-cosine attack and an exponential decay, cut after `length`.
struct Ping {
  double startHz = 440.0;
  double endHz = 440.0;
  double glide = 0.05;
  double attack = 0.002;
  double decay = 0.1;
  double length = 0.5;
};

// Adds one ping at `at` seconds; what falls past the buffer is dropped.
void addPing(std::span<float> buffer, double at, double gain, const Ping& ping);

// Adds a burst of noise through a band-pass at `hz` (quality `q`), with a raised-cosine attack
// and an exponential decay, cut after `length`.
struct Burst {
  double hz = 2000.0;
  double q = 1.0;
  double attack = 0.001;
  double decay = 0.01;
  double length = 0.05;
};
void addBurst(std::span<float> buffer, double at, double gain, const Burst& burst,
              SeededRandom& random);

// Adds noise through a band-pass at `hz` (quality `q`) that swells in and out again over
// `seconds` (a raised-cosine window): a syllable of babble, a passing car.
void addSwell(std::span<float> buffer, double at, double seconds, double gain, double hz, double q,
              SeededRandom& random);

// Calls `event(t)` at random moments from `from` up to `to` seconds, `perSecond` of them a
// second on average (exponential gaps drawn from `random`).
template <class Event>
void scatter(SeededRandom& random, double from, double to, double perSecond, Event&& event) {
  if (perSecond <= 0.0) return;
  double t = from;
  while (true) {
    t += -std::log(1.0 - random.nextDouble()) / perSecond;
    if (t >= to) return;
    event(t);
  }
}

// Fills `out` with `shape(white, t)` for t the sample's time in seconds, after running the shape
// for one second of noise first so its filters start settled.
template <class Shape>
void fillNoiseBed(std::span<float> out, SeededRandom& random, Shape&& shape) {
  for (int i = 0; i < kSoundSampleRate; ++i) shape(whiteSample(random), 0.0);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSoundSampleRate;
    out[i] = static_cast<float>(out[i] + shape(whiteSample(random), t));
  }
}

}  // namespace nolvex::TextureKit
