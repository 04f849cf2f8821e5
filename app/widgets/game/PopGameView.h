#pragma once
// The Bubble Pop board: bubbles rise from the bottom and pop under a click, a drag, Space or
// Enter, with soft sounds and streaks; it runs its own frame loop and repaints only its surface.

#include <QPointF>
#include <QSizeF>
#include <QWidget>
#include <memory>
#include <vector>

#include "core/motion/FrameTicker.h"
#include "widgets/game/PopBoard.h"

namespace nolvex {

class Container;
class GameRandom;
class PopGameState;
class GameLoop;
class PopSurface;

class PopGameView final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMostBubbles = 26;
  static constexpr int kFirstBubbles = 12;
  static constexpr double kReach = 6;
  static constexpr double kSoundGap = 0.045;
  static constexpr double kBurstSeconds = 0.9;

  // Unseeded unless a random source is given.
  explicit PopGameView(Container& container, std::unique_ptr<GameRandom> random = nullptr,
                       QWidget* parent = nullptr);
  ~PopGameView() override;

  const std::vector<PopBubble>& bubbles() const { return bubbles_; }
  std::vector<PopBubble>& bubbles() { return bubbles_; }
  const std::vector<PopBurst>& bursts() const { return bursts_; }
  double clock() const { return clock_; }
  int frameCounter() const { return frameCounter_; }
  QWidget* surface() const;

  // One frame at `elapsed` since the ticker started.
  void _tick(FrameTime elapsed);
  // Pops the newest bubble within reach of the point, if any.
  void _pressAt(const QPointF& point);

 signals:
  void frameChanged(int frame);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  // Takes the size the board was given as of this frame (a widget passes through passing sizes
  // while it is being placed); the first non-empty one fills the board.
  void followLayout();
  void _spawn(std::optional<double> atY = std::nullopt);
  void _popBubble(std::size_t index);
  void step(double dt);

  Container& container_;
  PopGameState& state_;
  std::unique_ptr<GameRandom> random_;
  std::vector<PopBubble> bubbles_;
  std::vector<PopBurst> bursts_;
  GameLoop* loop_ = nullptr;
  double clock_ = 0;
  double countdown_ = 0;
  double lastSound_ = -1;
  QSizeF size_;
  int frameCounter_ = 0;
  bool focusAsked_ = false;
  PopSurface* surface_;
};

}  // namespace nolvex
