#pragma once
// The dashboard's habits tile: each habit (tasks tagged "habit") with its time of day, a grid of
// its last 70 days and a short phrase about its run.

#include <QList>
#include <QRectF>
#include <QScrollArea>
#include <QWidget>
#include <vector>

#include "models/habits/Habits.h"
#include "theme/TarpinColors.h"

class QVBoxLayout;

namespace nolvex {

class Container;

// The side of a habit square for a grid of that height: (height − 12) ÷ 7 within 2 … 8.
double habitGridCell(double height);
// Seven squares a column, oldest at the top left; every mark is placed whatever the width.
std::vector<QRectF> habitGridSquares(int marks, double height);

// One habit's grid of days; draws again only for other marks or another done colour.
class HabitGrid final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 34;

  explicit HabitGrid(QWidget* parent = nullptr);
  bool setMarks(const QList<HabitDay>& marks, QRgb done, QRgb missed, QRgb notAsked);
  // The fill of each mark's square, in mark order.
  std::vector<QColor> fills() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QList<HabitDay> marks_;
  QRgb done_ = 0;
  QRgb missed_ = 0;
  QRgb notAsked_ = 0;
};

// The habits' rows: as tall as they are up to 240 px where the host lets the tile take its own
// height, and filling whatever height a host gives it otherwise, scrolling beyond either.
class HabitRowsArea final : public QScrollArea {
  Q_OBJECT

 public:
  explicit HabitRowsArea(QWidget* parent = nullptr);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
};

class HabitsTile final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kUnboundedRowsHeight = 240;

  explicit HabitsTile(Container& container, QWidget* parent = nullptr);

  const QList<Habit>& habits() const { return habits_; }
  // Null while habits show; the empty state otherwise.
  QWidget* noHabitsYet() const { return empty_; }
  QScrollArea* rows() const { return scroll_; }
  // The grids of the rows, in habit order.
  QList<HabitGrid*> grids() const;
  // The time shown after each title, empty where the habit has none.
  QStringList times() const;

 private:
  void refresh();

  Container& container_;
  TarpinColors colors_;
  QList<Habit> habits_;
  QVBoxLayout* column_;
  QWidget* empty_ = nullptr;
  QWidget* header_ = nullptr;
  QScrollArea* scroll_ = nullptr;
};

}  // namespace nolvex
