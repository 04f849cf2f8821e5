#pragma once
// Keeps the keyboard with the home screen: when the widget that had the focus goes with its pane
// (a closed inspector, an ended game) or the window comes back with nothing focused, the home
// screen takes the focus, so its shortcuts work at once.

#include <QObject>

class QWidget;

namespace nolvex {

class KeyboardHome final : public QObject {
  Q_OBJECT

 public:
  // Watches the focus for the home widget it belongs to.
  explicit KeyboardHome(QWidget* home);

 private:
  // After the widget that lost the focus has gone on its way.
  void reclaimSoon();
  void reclaim();

  QWidget* home_;
  bool queued_ = false;
};

}  // namespace nolvex
