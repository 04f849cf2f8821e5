#pragma once
// The playing field of Dodge Work: drives the one session with the frame loop, turns keys and
// taps into lane moves, pause and restart, and shows the board with its covers.

#include <QPointer>
#include <QWidget>

namespace nolvex {

class Container;
class DodgeSession;
class GameLoop;
class GameOverBanner;
class LaneBoard;
class PausedBanner;

class DodgeGameView final : public QWidget {
  Q_OBJECT

 public:
  explicit DodgeGameView(Container& container, QWidget* parent = nullptr);

  LaneBoard* board() const { return board_; }
  GameLoop* loop() const { return loop_; }
  PausedBanner* pausedBanner() const { return paused_; }
  GameOverBanner* gameOverBanner() const { return over_; }
  // How many times the covers were rebuilt.
  int rebuilds() const { return rebuilds_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  struct Shown {
    bool paused = false;
    bool over = false;
    bool newBest = false;
    bool operator==(const Shown&) const = default;
  };
  Shown shownNow() const;
  void rebuildCovers();

  Container& container_;
  DodgeSession& session_;
  LaneBoard* board_;
  GameLoop* loop_;
  QPointer<PausedBanner> paused_;
  QPointer<GameOverBanner> over_;
  Shown shown_;
  int rebuilds_ = 0;
};

}  // namespace nolvex
