#pragma once
// The lower pane while a game runs: a dark shade with the board of that game.

#include <QWidget>

#include "models/game/GameKind.h"

namespace nolvex {

class Container;

class GameCanvas final : public QWidget {
  Q_OBJECT

 public:
  GameCanvas(Container& container, GameKind kind, QWidget* parent = nullptr);

  GameKind kind() const { return kind_; }
  QWidget* board() const { return board_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  GameKind kind_;
  QWidget* board_;
};

}  // namespace nolvex
