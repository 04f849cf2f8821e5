#pragma once
// A grouping or field chip of the kanban board's header: a rounded label, filled in the accent
// while it is the choice in force.

#include <QAbstractButton>

#include "theme/TarpinColors.h"

namespace nolvex {

class KanbanChip final : public QAbstractButton {
  Q_OBJECT

 public:
  KanbanChip(const QString& label, bool selected, QWidget* parent = nullptr);

  bool isChosen() const { return chosen_; }
  void setColors(const TarpinColors& colors);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool chosen_;
  TarpinColors colors_;
};

}  // namespace nolvex
