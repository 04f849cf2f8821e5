#pragma once
// The uniform random source of a game, injectable so that tests can seed or script it.

#include <QRandomGenerator>
#include <memory>

namespace nolvex {

class GameRandom {
 public:
  virtual ~GameRandom() = default;
  // A uniform integer in 0 … bound − 1.
  virtual int nextInt(int bound) = 0;
  // A uniform number in [0, 1).
  virtual double nextDouble() = 0;
};

// Seeded from the system unless a seed is given.
class SeededGameRandom final : public GameRandom {
 public:
  SeededGameRandom() : generator_(QRandomGenerator::securelySeeded()) {}
  explicit SeededGameRandom(quint32 seed) : generator_(seed) {}

  int nextInt(int bound) override { return bound > 0 ? generator_.bounded(bound) : 0; }
  double nextDouble() override { return generator_.generateDouble(); }

 private:
  QRandomGenerator generator_;
};

}  // namespace nolvex
