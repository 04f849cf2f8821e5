#pragma once
// The wheel belongs to the page: a slider, spin box or combo box inside a scrolling page takes
// the wheel only once the user has given it the keyboard (by clicking or tabbing to it); until
// then the wheel scrolls the page, so scrolling past a setting never changes it.

#include <QObject>

namespace nolvex {

class ScrollingPageWheel final : public QObject {
  Q_OBJECT

 public:
  // Watches every widget of the application from now on, for as long as it lives.
  explicit ScrollingPageWheel(QObject* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace nolvex
