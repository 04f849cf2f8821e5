#pragma once
// The score of a Bubble Pop game: points, the streak of quick pops and its longest run. It
// outlives the board; choosing the game resets it and leaving it hands the score to the store.

#include "core/cells/Notifier.h"

namespace nolvex {

class Container;

class PopGameState final : public Notifier {
 public:
  // Pops further apart than this start a new streak.
  static constexpr double kStreakGap = 0.8;

  explicit PopGameState(Container& container) : container_(container) {}

  int score() const { return score_; }
  int combo() const { return combo_; }
  int bestCombo() const { return bestCombo_; }
  double lastPop() const { return lastPop_; }

  // Adds the points at the board's clock t (seconds) and answers the streak this pop reached.
  int pop(int points, double t);
  // Ends a streak whose last pop lies more than the gap before t.
  void settle(double t);
  void reset();
  // Takes the score, resets, then keeps the taken score as the best of Bubble Pop when it beats
  // it; answers whether it did.
  bool finish();

 private:
  Container& container_;
  int score_ = 0;
  int combo_ = 0;
  int bestCombo_ = 0;
  double lastPop_ = -10;
};

}  // namespace nolvex
