#pragma once
// What the bunny reacts to during a run, and the counter that lets a view replay equal reactions.

#include <optional>

namespace nolvex {

enum class GameReaction { great, bad };

class GameReactions {
 public:
  const std::optional<GameReaction>& lastReaction() const { return lastReaction_; }
  int reactionCount() const { return reactionCount_; }

  void react(GameReaction reaction) {
    lastReaction_ = reaction;
    ++reactionCount_;
  }
  void clearReactions() {
    lastReaction_.reset();
    reactionCount_ = 0;
  }

 private:
  std::optional<GameReaction> lastReaction_;
  int reactionCount_ = 0;
};

// The common base of game engines.
class PlayableGame {
 public:
  virtual ~PlayableGame() = default;
};

}  // namespace nolvex
