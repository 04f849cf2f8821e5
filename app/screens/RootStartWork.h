#pragma once
// The root view's own work: what runs once after its first frame, and the maintenance pass that
// runs then and every 20 seconds from the view's start.

#include <QObject>
#include <QPointer>
#include <chrono>
#include <memory>

#include "state/shell/MaintenancePass.h"

namespace nolvex {

class Container;
class PendingTimer;

class RootStartWork final : public QObject {
  Q_OBJECT

 public:
  static constexpr std::chrono::seconds kMaintenanceInterval{20};

  // Schedules the first-frame work and starts the 20-second timer at once.
  RootStartWork(Container& container, QObject* parent);
  ~RootStartWork() override;

  // One maintenance pass over the container's steps; returns when every step has returned.
  void runMaintenance();

 private:
  void afterFirstFrame();
  void armTimer();
  // The container is gone or the background work was stopped for good.
  bool halted() const;

  // The view may outlive the container at shutdown; nothing runs then.
  QPointer<Container> container_;
  MaintenancePass pass_;
  std::unique_ptr<PendingTimer> timer_;
};

}  // namespace nolvex
