/*
 * Polls the inbox on a repeating timer and once from the event loop after construction. Each poll
 * passes the client and the repository to pullInbox, whose answer clears busy_ and may make the
 * companion speak. busy_ spans the whole asynchronous pull, so a timer tick during it is dropped,
 * not queued.
 */
#include "state/webapi/InboxDriver.h"

#include <QTimer>
#include <exception>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "models/inbox/InboxDeliveries.h"
#include "state/account/AuthCells.h"
#include "state/companion/CompanionController.h"
#include "state/notifications/AlertTimers.h"
#include "state/repository/TaskRepository.h"
#include "state/webapi/NolvexApi.h"
#include "state/webapi/PullInbox.h"

namespace nolvex {

InboxDriver::InboxDriver(Container& container, QObject* parent)
    : QObject(parent), container_(&container) {
  // Kept watched, so that the sign-in state is known by the time a poll asks for it.
  container.listen(authedUidProvider, this, [](const std::optional<QString>&) {});
  QTimer::singleShot(0, this, &InboxDriver::poll);
  armPeriod();
}

// Defined here since unique_ptr needs the complete PendingTimer to destroy it, and the header only
// declares the class.
InboxDriver::~InboxDriver() = default;

void InboxDriver::armPeriod() {
  // A chain of one-shot timers keeps the rhythm and lets tests drive it on a fake clock.
  periodTimer_ = container_->read(alertTimersProvider)->start(kPeriod, [this] {
    // Armed before the poll, so the chain goes on whatever the poll does.
    armPeriod();
    poll();
  });
}

void InboxDriver::poll() {
  if (busy_ || !container_) return;
  Container& container = *container_;
  const std::shared_ptr<NolvexApi> api = container.read(nolvexApiProvider);
  if (!api || !api->isLive()) return;
  if (!container.read(authedUidProvider)) return;
  // Set before the call, since pullInbox may answer at once; set afterwards, it would stay true
  // and block later polls.
  busy_ = true;
  try {
    pullInbox(api, container.read(taskRepositoryProvider),
              [this, life = std::weak_ptr<int>(life_)](PulledInbox adopted) {
                // The answer can outlive the driver: life_ dies with it, so no member is touched
                // before this check.
                if (!life.lock()) return;
                busy_ = false;
                if (!adopted) {
                  printDiagnostic(QStringLiteral("inbox poll failed"), adopted.error());
                  return;
                }
                const auto said = InboxDeliveries::arrived(*adopted);
                if (!said || !container_) return;
                try {
                  container_->read(companionControllerProvider)
                      .remark(*said, QStringLiteral("happy"));
                } catch (const std::exception& error) {
                  printDiagnostic(QStringLiteral("inbox remark failed"),
                                  QString::fromUtf8(error.what()));
                }
              });
  } catch (const std::exception& error) {
    printDiagnostic(QStringLiteral("inbox poll failed"), QString::fromUtf8(error.what()));
    busy_ = false;
  }
}

}  // namespace nolvex
