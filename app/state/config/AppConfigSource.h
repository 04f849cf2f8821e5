#pragma once
// Where the app configuration comes from: built in, late (once the cloud has started), or remote.

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

#include "models/config/AppConfig.h"

namespace nolvex {

class CloudDocuments;

// Stops a watch; safe to call more than once.
using CancelWatch = std::function<void()>;

class AppConfigSource {
 public:
  virtual ~AppConfigSource() = default;
  AppConfig initial() const { return AppConfig::builtIn(); }
  // Calls onValue with each configuration as it arrives, until the returned function is called.
  virtual CancelWatch watch(std::function<void(const AppConfig&)> onValue) = 0;
};

// One value, the built-in configuration.
class LaunchAppConfig final : public AppConfigSource {
 public:
  CancelWatch watch(std::function<void(const AppConfig&)> onValue) override;
};

// A source that becomes known later (or never): resolved once with a source or with none.
class PendingAppConfigSource {
 public:
  void resolve(std::shared_ptr<AppConfigSource> source);
  bool isResolved() const { return resolved_; }
  // Runs fn now when already resolved, else at resolution.
  void onResolved(std::function<void(const std::shared_ptr<AppConfigSource>&)> fn);

 private:
  bool resolved_ = false;
  std::shared_ptr<AppConfigSource> source_;
  std::vector<std::function<void(const std::shared_ptr<AppConfigSource>&)>> waiting_;
};

// Waits for the pending source; forwards its values when it gives one, gives nothing otherwise.
class LateAppConfig final : public AppConfigSource {
 public:
  explicit LateAppConfig(std::shared_ptr<PendingAppConfigSource> pending)
      : pending_(std::move(pending)) {}
  CancelWatch watch(std::function<void(const AppConfig&)> onValue) override;

 private:
  std::shared_ptr<PendingAppConfigSource> pending_;
};

// The remote document "app/config", each snapshot decoded; unreadable snapshots are skipped.
class RemoteAppConfig final : public AppConfigSource {
 public:
  explicit RemoteAppConfig(std::shared_ptr<CloudDocuments> documents)
      : documents_(std::move(documents)) {}
  CancelWatch watch(std::function<void(const AppConfig&)> onValue) override;

 private:
  std::shared_ptr<CloudDocuments> documents_;
};

// Starts the cloud documents within timeoutMs. On success the pending source becomes a
// RemoteAppConfig; on failure or time-out it prints "Nolvex: no backend — …" and becomes none.
std::shared_ptr<PendingAppConfigSource> startCloudConfig(std::shared_ptr<CloudDocuments> documents,
                                                         int timeoutMs, QObject* context);

}  // namespace nolvex
