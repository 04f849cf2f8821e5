#pragma once
// A repeat series' done rate by weekday: seven bars, Monday first, the best weekday in the
// success colour; hidden while no weekday has a share above 0.

#include <QList>
#include <QString>
#include <QWidget>
#include <array>

#include "core/cells/Subscription.h"
#include "models/inspector/SeriesRows.h"

namespace nolvex {

class Container;

class WeekdayDayBar final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kBarWidth = 14;
  static constexpr int kLabelHeight = 14;

  WeekdayDayBar(Container& container, WeekdayBar bar, QWidget* parent = nullptr);

  const WeekdayBar& bar() const { return bar_; }
  // The bar's rectangle inside the widget: standing on the bottom of the slot.
  QRectF barRect() const;
  QColor barColor() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Container& container_;
  WeekdayBar bar_;
};

class WeekdayPatternSection final : public QWidget {
  Q_OBJECT

 public:
  WeekdayPatternSection(Container& container, QString taskId, QWidget* parent = nullptr);

  const QList<WeekdayDayBar*>& bars() const { return bars_; }
  void showShares(const std::array<double, 7>& shares);

 private:
  Container& container_;
  QWidget* barBox_;
  QList<WeekdayDayBar*> bars_;
  Subscription watch_;
};

}  // namespace nolvex
