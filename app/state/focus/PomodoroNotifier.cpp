#include "state/focus/PomodoroNotifier.h"

#include "state/notifications/NotificationService.h"

namespace nolvex {
namespace {

// Hands phase changes to the alert service, which shows them only when enabled.
class AlertPomodoroNotifier final : public PomodoroNotifier {
 public:
  explicit AlertPomodoroNotifier(Container& container) : container_(container) {}
  void announce(const QString& title, const QString& body, bool enabled) override {
    container_.read(notificationServiceProvider).announce(title, body, enabled);
  }

 private:
  Container& container_;
};

}  // namespace

const Cell<std::shared_ptr<PomodoroNotifier>> pomodoroNotifierProvider{
    "pomodoroNotifierProvider", [](Ref& ref) -> std::shared_ptr<PomodoroNotifier> {
      return std::make_shared<AlertPomodoroNotifier>(ref.container());
    }};

}  // namespace nolvex
