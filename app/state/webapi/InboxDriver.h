#pragma once
// Brings the web API's inbox into the planner while someone is signed in and the live client is
// bound: one poll after the first frame, then one every two minutes, one at a time.

#include <QObject>
#include <QPointer>
#include <chrono>
#include <memory>

namespace nolvex {

class Container;
class PendingTimer;

class InboxDriver final : public QObject {
  Q_OBJECT

 public:
  static constexpr std::chrono::seconds kPeriod{120};

  // Arms the two-minute timer at once; the first poll follows the first frame.
  InboxDriver(Container& container, QObject* parent);
  ~InboxDriver() override;

  // One poll; dropped while another runs. New arrivals make the companion remark on them.
  void poll();
  bool busy() const { return busy_; }

 private:
  void armPeriod();

  QPointer<Container> container_;
  std::unique_ptr<PendingTimer> periodTimer_;
  bool busy_ = false;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace nolvex
