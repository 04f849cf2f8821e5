#pragma once
// The recorded-sounding loops of weather, water, fire, creatures and rooms, mixed from noise,
// grains and resonators. Each answers the closed loop, before levels and the output stage.

#include <vector>

namespace nolvex {

class LoopMix;
class SeededRandom;

namespace NatureLoops {

// How heavy a rain layer is: its band of hiss, drops a second and their pitch.
struct RainShape {
  double lowHz = 400.0;
  double highHz = 5000.0;
  double dropsPerSecond = 45.0;
  double lowestDropHz = 2000.0;
  double highestDropHz = 5000.0;
  double level = 1.0;
};

// Adds rain to a loop being mixed: swelling hiss in the bed, drops and splashes as events.
void addRain(LoopMix& mix, SeededRandom& random, const RainShape& shape);

std::vector<float> rain();
std::vector<float> ocean();
std::vector<float> brownNoise();
std::vector<float> fireplace();
std::vector<float> forest();
std::vector<float> nightCrickets();
std::vector<float> cityRain();
std::vector<float> spaceHum();
std::vector<float> crystalChimes();
std::vector<float> summerCicadas();
std::vector<float> springStream();
std::vector<float> winterWind();
std::vector<float> thunderstorm();
std::vector<float> cafeMurmur();
std::vector<float> koiPond();

}  // namespace NatureLoops
}  // namespace nolvex
