#pragma once
// The covers over the Dodge Work board: the paused one, which lets taps through, and the
// game-over one with the score, the best and "Play again", which takes them.

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace nolvex {

class Container;

class PausedBanner final : public QWidget {
  Q_OBJECT

 public:
  explicit PausedBanner(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class GameOverBanner final : public QWidget {
  Q_OBJECT

 public:
  GameOverBanner(Container& container, int score, bool newBest, std::function<void()> restart,
                 QWidget* parent = nullptr);

  // The best line under the score: "NEW BEST", "Best n" or nothing.
  QString bestText() const;
  QPushButton* playAgain() const { return playAgain_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void showBest();

  Container& container_;
  bool newBest_;
  QLabel* best_;
  QPushButton* playAgain_;
};

}  // namespace nolvex
