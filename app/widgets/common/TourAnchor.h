#pragma once
// Wraps a part of the interface and, while the tour runs, reports the part's rectangle in window
// coordinates under its tour target.

#include <QRectF>
#include <QWidget>
#include <optional>

#include "state/shell/TourCells.h"

namespace nolvex {

class Container;

class TourAnchor final : public QWidget {
  Q_OBJECT

 public:
  TourAnchor(Container& container, TourTarget target, QWidget* child, QWidget* parent = nullptr);

  QWidget* child() const { return child_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void scheduleMeasure();
  void measure();

  Container& container_;
  TourTarget target_;
  QWidget* child_;
  std::optional<QRectF> last_;
  bool measureQueued_ = false;
};

}  // namespace nolvex
