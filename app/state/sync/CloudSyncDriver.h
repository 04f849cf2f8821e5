#pragma once
// Runs cloud sync passes on timers for the signed-in account, stores the progress they reach and
// publishes it for the backup switch.

#include <QObject>
#include <QPointer>
#include <chrono>
#include <memory>

namespace nolvex {

class CloudSync;
class Container;
class PendingTimer;

class CloudSyncDriver final : public QObject {
  Q_OBJECT

 public:
  static constexpr std::chrono::seconds kFirstTick{4};
  static constexpr std::chrono::seconds kPeriod{60};

  // Arms both timers at once: the first tick 4 s after start, then one every 60 s.
  CloudSyncDriver(Container& container, QObject* parent);
  ~CloudSyncDriver() override;

  void tick();

 private:
  void armPeriod();
  // The container is gone or the background work was stopped for good.
  bool halted() const;

  QPointer<Container> container_;
  std::unique_ptr<PendingTimer> firstTimer_;
  std::unique_ptr<PendingTimer> periodTimer_;
  // Made at the first tick that reaches a pass, kept so one pass runs at a time.
  std::unique_ptr<CloudSync> sync_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace nolvex
