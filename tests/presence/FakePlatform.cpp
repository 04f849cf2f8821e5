/*
 * Holds the hand-driven timers and binds the fakes into the test container. Starting a timer
 * stores an entry with its due time on the fixed clock, and advance() moves that clock from one
 * due entry to the next and runs the callbacks.
 */
#include "presence/FakePlatform.h"

#include <algorithm>

#include "platform/PlatformCells.h"

namespace nolvex::testing {

// Shares the entry with the list. Destroying the handle cancels the timer by clearing its flag;
// the entry itself stays until advance() sweeps it out.
class ManualTimers::Handle final : public PendingTimer {
 public:
  explicit Handle(std::shared_ptr<Entry> entry) : entry_(std::move(entry)) {}
  ~Handle() override { entry_->live = false; }

 private:
  std::shared_ptr<Entry> entry_;
};

std::unique_ptr<PendingTimer> ManualTimers::start(std::chrono::milliseconds delay,
                                                  std::function<void()> fire) {
  auto entry = std::make_shared<Entry>(
      Entry{clock_.now().toMSecsSinceEpoch() + delay.count(), ++serial_, std::move(fire)});
  entries_.push_back(entry);
  return std::make_unique<Handle>(entry);
}

void ManualTimers::advance(std::chrono::milliseconds by) {
  const qint64 target = clock_.now().toMSecsSinceEpoch() + by.count();
  for (;;) {
    // Swept on each round, because the callback just run may have cancelled other timers.
    std::erase_if(entries_, [](const auto& entry) { return !entry->live; });
    auto next =
        std::min_element(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) {
          return std::tie(a->dueMs, a->serial) < std::tie(b->dueMs, b->serial);
        });
    if (next == entries_.end() || (*next)->dueMs > target) break;
    // This copy keeps the entry alive during the callback, which may start new timers and so
    // reallocate the list and invalidate the iterator.
    std::shared_ptr<Entry> due = *next;
    // The clock is set before the callback runs, so a timer started inside it counts from this
    // moment and can still fire in the same advance().
    clock_.set(QDateTime::fromMSecsSinceEpoch(due->dueMs));
    due->live = false;
    auto fire = std::move(due->fire);
    fire();
  }
  // Covers the rest of the way: with one timer due after 3 s, advance(10s) fires it at 3 s and
  // ends at 10 s.
  clock_.set(QDateTime::fromMSecsSinceEpoch(target));
}

int ManualTimers::pending() const {
  return static_cast<int>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->live; }));
}

PresenceFixture::PresenceFixture() {
  timers = std::make_shared<ManualTimers>(clock());
  container().overrideWith(alertTimersProvider, std::shared_ptr<AlertTimers>(timers));
  auto registry = std::make_shared<PlatformRegistry>();
  registry->registerPlugin(QString::fromLatin1(TrayIcon::kChannel), tray);
  registry->registerPlugin(QString::fromLatin1(GlobalHotkeys::kChannel), hotkeys);
  registry->registerPlugin(QString::fromLatin1(DesktopNotifications::kChannel), notifications);
  registry->registerPlugin(QString::fromLatin1(WindowManager::kChannel), window);
  registry->registerPlugin(QString::fromLatin1(LinkLauncher::kChannel), launcher);
  container().overrideWith(platformRegistryProvider,
                           std::shared_ptr<const PlatformRegistry>(registry));
}

}  // namespace nolvex::testing
