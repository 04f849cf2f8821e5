#pragma once
// The bunny on the Dodge Work board: it follows the bunny's lane, its reactions and whether the
// run goes on, rebuilding only when one of these changes, and glides to a new lane in 110 ms.

#include <QWidget>

class QVariantAnimation;

namespace nolvex {

class Container;
class DodgeSession;
class GameBunny;

class RunningBunny final : public QWidget {
  Q_OBJECT

 public:
  struct Snapshot {
    int playerLane = 2;
    int reactionCount = 0;
    bool live = false;

    bool operator==(const Snapshot&) const = default;
  };

  RunningBunny(Container& container, DodgeSession& session, QWidget* parent);

  // Sets the lane height, bunny size and left edge the board measured.
  void place(double laneHeight, double size, double left);
  const Snapshot& snapshot() const { return snapshot_; }
  // How many times it rebuilt (for the board's own accounting and tests).
  int rebuilds() const { return rebuilds_; }
  GameBunny* bunny() const { return bunny_; }
  // Where the bunny rests once any lane move has finished.
  QPoint restingPos() const;

 private:
  Snapshot _snapshot() const;
  void _onTick();
  void rebuild(bool animateLane);

  Container& container_;
  DodgeSession& session_;
  GameBunny* bunny_;
  QVariantAnimation* glide_;
  Snapshot snapshot_;
  double laneHeight_ = 0;
  double size_ = 60;
  double left_ = 0;
  int rebuilds_ = 0;
};

}  // namespace nolvex
