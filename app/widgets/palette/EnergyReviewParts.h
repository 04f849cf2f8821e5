#pragma once
// The pieces of the suggestions sheet: a heading in spaced capitals over its subtitle, the
// effort dot with its letter, the line of one proposed move, a capsule task's row and the small
// circular loading indicator.

#include <QWidget>
#include <functional>

#include "data/tables/TaskBlocks.h"
#include "models/palette/EnergyPlan.h"
#include "theme/TarpinColors.h"

namespace nolvex {

class Container;

QWidget* energyHeading(const QString& title, const QString& subtitle, const TarpinColors& colors,
                       QWidget* parent);
// One proposed move: effort dot, title, the struck-through current start, an arrow and the
// suggested start.
QWidget* energyMoveLine(Container& container, const EnergyMove& move, const TarpinColors& colors,
                        QWidget* parent);
// A long-lapsed task: its colour dot, title and end date, "Bring back" and "Let it go".
QWidget* energyCapsuleRow(const TaskBlock& task, const TarpinColors& colors,
                          std::function<void()> bringBack, std::function<void()> letGo,
                          QWidget* parent);
// The letter and colour of an effort: H, M, L or "·".
QString effortLetter(TaskEffort effort);
QRgb effortColor(TaskEffort effort, const TarpinColors& colors);

class EnergyLoadingIndicator final : public QWidget {
  Q_OBJECT

 public:
  EnergyLoadingIndicator(QRgb color, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRgb color_;
};

}  // namespace nolvex
