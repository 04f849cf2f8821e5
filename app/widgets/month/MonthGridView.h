#pragma once
// The day cells of the shown month, painted; a tap on a day hands that day to the owner.

#include <QDate>
#include <QHash>
#include <QWidget>
#include <functional>
#include <optional>

#include "models/timeline/DayDensity.h"
#include "theme/TarpinColors.h"
#include "widgets/common/TapTracker.h"
#include "widgets/month/MonthGrid.h"
#include "widgets/month/MonthLayout.h"

namespace nolvex {

class MonthGridView final : public QWidget {
  Q_OBJECT

 public:
  using DayTapped = std::function<void(const QDate& day)>;

  explicit MonthGridView(DayTapped onDayTapped, QWidget* parent = nullptr);

  // Everything one build of the month view decides; the widget keeps its width and takes the
  // layout's height.
  void setMonth(const MonthGrid& grid, QHash<QDate, DayDensity> counts, const QDate& today,
                double textScale, const TarpinColors& colors);
  void setColors(const TarpinColors& colors);

  const MonthGrid& grid() const { return grid_; }
  MonthLayout layout() const;
  // The centre of the day's cell, none when the day is not in the shown month.
  std::optional<QPoint> centreOf(const QDate& day) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  std::optional<QDate> dayUnder(QPointF point) const;
  void paintDay(QPainter& painter, const QRectF& slot, const QDate& day, bool hovered) const;

  DayTapped onDayTapped_;
  MonthGrid grid_;
  QHash<QDate, DayDensity> counts_;
  QDate today_;
  double textScale_ = 1;
  TarpinColors colors_;
  std::optional<QDate> hovered_;
  TapTracker<QDate> taps_;
};

}  // namespace nolvex
