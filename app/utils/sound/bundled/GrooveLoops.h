#pragma once
// The lo-fi beats and the longer music loops: composed songs played by the soft voice and a
// keys voice over the drum kit and record crackle. Each answers the closed loop, before levels
// and the output stage.

#include <cstdint>
#include <vector>

namespace nolvex {

struct ComposedTrack;

namespace GrooveLoops {

// The instrument that plays the melody.
enum class Keys { electricPiano, pluck, square, pad };
// The beat under it: laid-back kick and snare, or a kick on every beat.
enum class Groove { laidBack, steady };

struct GrooveStyle {
  // Seeds are tried upwards from here until one composes in the wished mode and tempo.
  std::uint64_t firstSeed = 1;
  bool major = true;
  int slowestBpm = 78;
  int fastestBpm = 95;
  // Whole turns of the four-chord progression (two bars a chord).
  int progressions = 1;
  Keys keys = Keys::electricPiano;
  Groove groove = Groove::laidBack;
  double crackle = 1.0;
  // Rain on the window under the music, 0 for none.
  double rain = 0.0;
  // The whole loop is darkened above this.
  double warmthHz = 5000.0;
};

// The song a style settles on: the first seed at or above `firstSeed` in its mode and tempo
// range (any seed after 500 tries), composed to whole turns of the progression.
ComposedTrack grooveTrack(const GrooveStyle& style);
// The closed loop of the style's song.
std::vector<float> groove(const GrooveStyle& style);

std::vector<float> lofiStudy();
std::vector<float> lofiMidnight();
std::vector<float> lofiSakura();
std::vector<float> lofiPixel();
std::vector<float> lofiRain();
std::vector<float> lofiDrive();
std::vector<float> tokyoLofi();
std::vector<float> lampLight();
std::vector<float> lofiHipHop();
std::vector<float> slowSunday();
std::vector<float> chillVibes();

}  // namespace GrooveLoops
}  // namespace nolvex
