#pragma once
// One choice of a row of chips: a rounded label, filled in the accent when selected.

#include <QAbstractButton>

#include "theme/TarpinColors.h"

namespace nolvex {

class FilterChip final : public QAbstractButton {
  Q_OBJECT

 public:
  FilterChip(const QString& label, bool selected, const TarpinColors& colors,
             QWidget* parent = nullptr);

  bool isSelected() const { return selected_; }
  void setSelected(bool selected);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool selected_;
  TarpinColors colors_;
};

}  // namespace nolvex
