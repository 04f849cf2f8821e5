#pragma once
// The Dodge Work board: the painted lanes, blocks and hit marks, repainted whenever the session
// notifies, with the running bunny above them; a tap moves the bunny a lane up or down.

#include <QImage>
#include <QWidget>
#include <functional>
#include <unordered_map>

namespace nolvex {

class Container;
class DodgeSession;
class LaneFallerEngine;
class RunningBunny;

// Draws the board from the engine's fields; it never asks for a repaint itself. A block that has
// fully appeared is copied from a picture drawn once per size and colour, so a frame costs a
// copy per block rather than its gradients and clipping.
class LaneBoardPainter {
 public:
  void paint(QPainter& painter, const QSizeF& size, const LaneFallerEngine& engine) const;

 private:
  const QImage& blockPicture(double side, int colorIndex, double ratio) const;

  mutable std::unordered_map<quint64, QImage> blocks_;
};

class LaneBoard final : public QWidget {
  Q_OBJECT

 public:
  // moveLane gets true for up.
  LaneBoard(Container& container, DodgeSession& session, std::function<void(bool)> moveLane,
            QWidget* parent = nullptr);

  double laneHeight() const;
  double bunnySize() const;
  RunningBunny* bunny() const { return bunny_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  DodgeSession& session_;
  std::function<void(bool)> moveLane_;
  LaneBoardPainter painter_;
  RunningBunny* bunny_;
};

}  // namespace nolvex
