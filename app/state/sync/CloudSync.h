#pragma once
// One cloud sync pass at a time: pull what the service holds for the account and adopt it, then
// push the task rows changed since the push mark.

#include <QString>
#include <functional>
#include <memory>

#include "models/sync/CloudPass.h"
#include "models/sync/CloudSyncState.h"

namespace nolvex {

class Clock;
class CloudSyncTransport;
class TaskRepository;

class CloudSync {
 public:
  using Done = std::function<void(CloudPass, CloudSyncState)>;

  static constexpr int kMaxPages = 40;
  static constexpr int kMaxBatches = 40;
  static constexpr int kBatchRows = 150;

  CloudSync(std::shared_ptr<TaskRepository> repository,
            std::shared_ptr<CloudSyncTransport> transport, std::shared_ptr<const Clock> clock);
  ~CloudSync();
  CloudSync(const CloudSync&) = delete;
  CloudSync& operator=(const CloudSync&) = delete;

  // Runs one pass for the account from the state; a pass asked for while one runs answers
  // (not failed, the given state) at once. Never throws; done runs on the main loop.
  void run(const CloudSyncState& state, const QString& uid, Done done);
  bool running() const { return running_; }

 private:
  struct Pass;
  void pull(const std::shared_ptr<Pass>& pass);
  void push(const std::shared_ptr<Pass>& pass);
  void finish(const std::shared_ptr<Pass>& pass, bool failed);
  void fail(const std::shared_ptr<Pass>& pass, const QString& error);

  std::shared_ptr<TaskRepository> repository_;
  std::shared_ptr<CloudSyncTransport> transport_;
  std::shared_ptr<const Clock> clock_;
  bool running_ = false;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace nolvex
