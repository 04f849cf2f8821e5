#pragma once
// An invisible layer filling the dashboard's free space under the tiles: publishes every press
// on asmrTaps and every press held within 12 px for 480 ms on asmrHolds.

#include <QPoint>
#include <QWidget>
#include <memory>
#include <optional>

namespace nolvex {

class Container;
class PendingTimer;

class AsmrTapCatcher final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHoldMs = 480;
  static constexpr double kHoldSlop = 12;

  explicit AsmrTapCatcher(Container& container, QWidget* parent = nullptr);
  ~AsmrTapCatcher() override;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void forget();

  Container& container_;
  std::optional<QPoint> pressedAt_;
  std::unique_ptr<PendingTimer> hold_;
};

}  // namespace nolvex
