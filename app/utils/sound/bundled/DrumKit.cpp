/*
 * Builds each drum sound by adding pings and noise bursts at a given time, in seconds, to a buffer
 * shared with the rest of the mix. Nothing is overwritten, so hits may overlap. Noise is drawn
 * from the caller's generator, so the order of calls is part of the result.
 */
#include "utils/sound/bundled/DrumKit.h"

#include "utils/sound/SeededRandom.h"
#include "utils/sound/bundled/LoopMix.h"
#include "utils/sound/bundled/TextureKit.h"

namespace nolvex::DrumKit {

void kick(std::span<float> events, double at, double gain) {
  TextureKit::addPing(events, at, gain, TextureKit::Ping{120.0, 48.0, 0.03, 0.002, 0.22, 0.5});
  TextureKit::addPing(events, at, gain * 0.15,
                      TextureKit::Ping{1200.0, 600.0, 0.004, 0.0005, 0.004, 0.02});
}

void snare(std::span<float> events, double at, double gain, SeededRandom& random) {
  TextureKit::addBurst(events, at, gain * 1.6, TextureKit::Burst{1800.0, 0.7, 0.001, 0.11, 0.35},
                       random);
  TextureKit::addPing(events, at, gain * 0.5,
                      TextureKit::Ping{200.0, 180.0, 0.02, 0.001, 0.06, 0.2});
}

void hat(std::span<float> events, double at, double gain, bool open, SeededRandom& random) {
  // The last Burst value follows the decay, 0.1 for a closed hat and 0.48 for an open one, so both
  // have fallen equally far by then.
  const double decay = open ? 0.12 : 0.025;
  TextureKit::addBurst(events, at, gain, TextureKit::Burst{8000.0, 1.2, 0.0005, decay, decay * 4.0},
                       random);
}

void vinylCrackle(LoopMix& mix, double level, SeededRandom& random) {
  TextureKit::HighPass hiss(3000.0);
  TextureKit::fillNoiseBed(mix.bed(), random,
                           [&](double white, double) { return hiss.next(white) * 0.02 * level; });
  std::span<float> events = mix.events();
  const double loop = mix.seconds();
  TextureKit::scatter(random, 0.0, loop, 10.0, [&](double t) {
    // The size is drawn first because it sets both length and loudness. Cubing it keeps middling
    // ticks faint: size 0.5 gives a gain of 0.1, while size 1 would give 0.45.
    const double size = random.nextDouble();
    const TextureKit::Burst tick{TextureKit::between(random, 2000.0, 6000.0), 0.7, 0.0002,
                                 0.0005 + 0.001 * size, 0.008};
    TextureKit::addBurst(events, t, (0.05 + 0.4 * size * size * size) * level, tick, random);
  });
  TextureKit::scatter(random, 0.0, loop, 0.3, [&](double t) {
    TextureKit::addBurst(events, t, 0.5 * level,
                         TextureKit::Burst{1200.0, 0.8, 0.0003, 0.003, 0.02}, random);
  });
}

}  // namespace nolvex::DrumKit
