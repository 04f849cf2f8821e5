#pragma once
// The small rounded on/off chip of the overview sheets: the graph's "Show unlinked" pill and the
// files sheet's kind and lane filters; while on it is tinted in the accent colour.

#include <QAbstractButton>

#include "theme/TarpinColors.h"

namespace nolvex {

class SheetToggleChip final : public QAbstractButton {
  Q_OBJECT

 public:
  // A pill shows the surface colour while off; a filter chip shows no fill.
  enum class Look { pill, filter };

  SheetToggleChip(const QString& label, Look look, const TarpinColors& colors,
                  QWidget* parent = nullptr);

  void setOn(bool on);
  bool isOn() const { return on_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont labelFont() const;

  Look look_;
  TarpinColors colors_;
  bool on_ = false;
};

}  // namespace nolvex
