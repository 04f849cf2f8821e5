/*
 * Delivers app configurations to watchers from the built-in values, from a cloud document, or from
 * a source that is settled later. startCloudConfig returns a pending source at once; its timer and
 * the start callback race to settle it. A LateAppConfig over that pending source then begins the
 * real watch for whoever asked earlier.
 */
#include "state/config/AppConfigSource.h"

#include <QTimer>

#include "core/Diagnostics.h"
#include "platform/CloudDocuments.h"

namespace nolvex {

CancelWatch LaunchAppConfig::watch(std::function<void(const AppConfig&)> onValue) {
  onValue(AppConfig::builtIn());
  return [] {};
}

void PendingAppConfigSource::resolve(std::shared_ptr<AppConfigSource> source) {
  // The first resolution wins, so a later one can neither replace the source nor run waiting
  // callbacks again.
  if (resolved_) return;
  resolved_ = true;
  source_ = std::move(source);
  // resolved_ and source_ are set before these calls, so a callback that registers another one has
  // it run at once.
  auto waiting = std::move(waiting_);
  waiting_.clear();
  for (auto& fn : waiting) fn(source_);
}

void PendingAppConfigSource::onResolved(
    std::function<void(const std::shared_ptr<AppConfigSource>&)> fn) {
  if (resolved_) {
    fn(source_);
  } else {
    waiting_.push_back(std::move(fn));
  }
}

CancelWatch LateAppConfig::watch(std::function<void(const AppConfig&)> onValue) {
  // Shared so that a cancel before resolution also stops the watch started afterwards.
  struct State {
    bool cancelled = false;
    CancelWatch inner;
  };
  auto state = std::make_shared<State>();
  pending_->onResolved([state, onValue](const std::shared_ptr<AppConfigSource>& source) {
    if (state->cancelled || !source) return;
    state->inner = source->watch(onValue);
  });
  return [state] {
    state->cancelled = true;
    // inner is emptied before it is called, so a second cancel finds nothing to do.
    if (state->inner) std::exchange(state->inner, nullptr)();
  };
}

CancelWatch RemoteAppConfig::watch(std::function<void(const AppConfig&)> onValue) {
  auto alive = std::make_shared<bool>(true);
  documents_->watchDocument(
      QStringLiteral("app/config"), [alive, onValue](const Result<Json>& snapshot) {
        if (!*alive) return;
        if (!snapshot.ok()) {
          printDiagnostic(QStringLiteral("could not read app/config"), snapshot.error());
          return;
        }
        const Json& fields = snapshot.value();
        // A null document goes to decode as a null pointer, and the watcher still gets a value.
        onValue(AppConfig::decode(fields.is_null() ? nullptr : &fields));
      });
  return [alive] { *alive = false; };
}

std::shared_ptr<PendingAppConfigSource> startCloudConfig(std::shared_ptr<CloudDocuments> documents,
                                                         int timeoutMs, QObject* context) {
  auto pending = std::make_shared<PendingAppConfigSource>();
  auto fail = [pending](const QString& error) {
    // After a time-out, a late start error ends here without printing a second line.
    if (pending->isResolved()) return;
    printDiagnostic(QStringLiteral("no backend"), error);
    pending->resolve(nullptr);
  };
  // With context as the receiver, the timer does not fire once that object is destroyed.
  QTimer::singleShot(timeoutMs, context,
                     [fail] { fail(QStringLiteral("the cloud did not start in time")); });
  documents->start(timeoutMs, [pending, documents, fail](const Status& started) {
    if (!started.ok()) {
      fail(started.error());
      return;
    }
    if (!pending->isResolved()) pending->resolve(std::make_shared<RemoteAppConfig>(documents));
  });
  return pending;
}

}  // namespace nolvex
