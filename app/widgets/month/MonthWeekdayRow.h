#pragma once
// The row of weekday names over the month grid, one per column from Monday.

#include <QWidget>

#include "theme/TarpinColors.h"

namespace nolvex {

class MonthWeekdayRow final : public QWidget {
  Q_OBJECT

 public:
  explicit MonthWeekdayRow(QWidget* parent = nullptr);

  void setColors(const TarpinColors& colors);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TarpinColors colors_;
};

}  // namespace nolvex
