#pragma once
// The process-wide notices of presses on the dashboard's free space: every tap and every press
// held still, as a global point, so that each listener hears each press (two on one point too).

#include <QObject>
#include <QPoint>

namespace nolvex {

class AsmrPointNotifier final : public QObject {
  Q_OBJECT

 public:
  void publish(QPoint global) { emit published(global); }

 signals:
  void published(QPoint global);
};

// Every press on the dashboard's free space.
AsmrPointNotifier& asmrTaps();
// Every press there held still for 480 ms.
AsmrPointNotifier& asmrHolds();

}  // namespace nolvex
