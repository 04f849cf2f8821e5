#pragma once
// A row of hearts: full ones in red, a half heart at half opacity, lost ones as white outlines.

#include <QWidget>

#include "models/game/GameHearts.h"

namespace nolvex {

class HeartsDisplay final : public QWidget {
  Q_OBJECT

 public:
  enum class HeartFill { Full, Half, Empty };

  HeartsDisplay(const GameHearts& hearts, double heartSize, QWidget* parent = nullptr);

  void setHearts(const GameHearts& hearts);
  // How heart i is drawn.
  static HeartFill fillOf(const GameHearts& hearts, int i);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  GameHearts hearts_;
  double heartSize_;
};

}  // namespace nolvex
