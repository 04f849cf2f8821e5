#pragma once
// Helpers of the game tests: a random source that answers from a script, a recording sound fake
// and a way to store best scores.

#include <QString>
#include <deque>
#include <utility>
#include <vector>

#include "models/game/GameRandom.h"
#include "state/sound/AsmrSfx.h"

namespace nolvex {
class Container;
}

namespace nolvex::testing {

// Answers the scripted numbers in order, then zeros.
class ScriptedRandom final : public GameRandom {
 public:
  ScriptedRandom(std::deque<int> ints, std::deque<double> doubles)
      : ints_(std::move(ints)), doubles_(std::move(doubles)) {}

  int nextInt(int bound) override {
    if (ints_.empty()) return 0;
    const int value = ints_.front();
    ints_.pop_front();
    return bound > 0 ? value % bound : 0;
  }
  double nextDouble() override {
    if (doubles_.empty()) return 0;
    const double value = doubles_.front();
    doubles_.pop_front();
    return value;
  }

 private:
  std::deque<int> ints_;
  std::deque<double> doubles_;
};

class RecordingGameSfx final : public AsmrSfx {
 public:
  void play(const QString& name, double) override { played.push_back(name); }
  void taskDone() override {}
  // The effect families played, in order ("pop", "drip", "chime", …).
  std::vector<QString> families() const;

  std::vector<QString> played;
};

// Stores the best scores through the repository, as an earlier game would have.
void storeBestScores(Container& container, const std::vector<std::pair<QString, int>>& scores);

}  // namespace nolvex::testing
