#pragma once
// The rating asked for after a task is finished or given up: the heading and line for its
// priority, and the popover of five stars.

#include <QString>
#include <QWidget>
#include <functional>

#include "models/task/TaskEnums.h"

namespace nolvex {

class Container;

struct RatingCopy {
  QString heading;
  QString line;
};

RatingCopy completionRatingCopy(TaskPriority priority, bool finished);

class CompletionRatingPopover final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 260;
  static constexpr QRgb kGold = 0xFFF5C518;

  CompletionRatingPopover(Container& container, RatingCopy copy,
                          std::function<void(int stars)> onRate, QWidget* parent = nullptr);

  int hovered() const { return hovered_; }
  // The pointer entering or leaving star i (1 … 5).
  void enterStar(int star);
  void leaveStar(int star);
  // A tap on star i: rates, then closes.
  void tapStar(int star);
  QRectF starRect(int star) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int starAt(const QPointF& point) const;

  Container& container_;
  RatingCopy copy_;
  std::function<void(int)> onRate_;
  int hovered_ = 0;
};

}  // namespace nolvex
