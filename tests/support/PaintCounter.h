#pragma once
// Counts the paint events a widget receives while the counter lives.

#include <QEvent>
#include <QObject>

namespace nolvex::testing {

class PaintCounter final : public QObject {
 public:
  explicit PaintCounter(QObject* watched) { watched->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

}  // namespace nolvex::testing
