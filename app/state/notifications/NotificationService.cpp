/*
 * Keeps the list of alert cards as its state and turns announcements, due candidates and ended
 * snoozes into new entries. All of them go through showAlert, which publishes the card, offers the
 * desktop toast and plays the chime. Snoozing takes the card away and parks a copy in a timer,
 * which comes back through the same path. Remembered candidate keys keep repeated sweeps from
 * raising the same alert twice.
 */
#include "state/notifications/NotificationService.h"

#include "core/Clock.h"
#include "core/Ids.h"
#include "platform/PlatformCells.h"
#include "state/notifications/AlertChime.h"

namespace nolvex {

NotificationService::NotificationService(Container& container)
    : StateNotifier<QList<AppAlert>>({}),
      container_(container),
      toast_(platformPlugin<DesktopNotifications>(container),
             platformPlugin<WindowManager>(container)) {}

void NotificationService::announce(const QString& title, const QString& body, bool enabled) {
  if (!enabled) return;
  toast_.init();
  show(title, body);
}

void NotificationService::showTest() {
  toast_.init();
  show(QStringLiteral("Nolvex notifications are on"),
       QStringLiteral("This is what a reminder will look like."));
}

void NotificationService::dismissAlert(const QString& id) {
  QList<AppAlert> kept;
  for (const AppAlert& alert : alerts()) {
    if (alert.id != id) kept.append(alert);
  }
  setState(std::move(kept));
}

void NotificationService::snooze(const AppAlert& shown, std::chrono::milliseconds delay) {
  // The caller may pass an alert of the list that dismissing replaces: keep a copy first.
  const AppAlert alert = shown;
  // When the snooze comes from a toast whose card is already dismissed, this removes nothing and
  // the timer still starts.
  dismissAlert(alert.id);
  // Dropping the old handle cancels an earlier snooze of this alert, so only the new delay counts.
  snoozeTimers_.erase(alert.id);
  snoozeTimers_[alert.id] = container_.read(alertTimersProvider)->start(delay, [this, alert] {
    // Dropping the entry ends this very timer: copy what is needed first.
    AppAlert again = alert;
    snoozeTimers_.erase(again.id);
    // With a new id, the returned alert can be dismissed or snoozed apart from the raise it came
    // from.
    again.id = newId();
    again.raisedAt = now();
    showAlert(again);
  });
}

void NotificationService::showAlert(const AppAlert& alert) {
  QList<AppAlert> next = alerts();
  next.append(alert);
  setState(std::move(next));
  toast_.show(alert.title, alert.body, [this, alert] { snooze(alert); });
  // The companion's chime marks every alert, its card and its toast alike.
  container_.read(alertChimeProvider)();
}

void NotificationService::sweep(const QList<TaskBlock>& blocks, bool enabled,
                                const QList<Marker>& markers, const QDateTime& now,
                                const QList<DueOccasion>& occasions) {
  const bool firstSweep = firstSweep_;
  firstSweep_ = false;
  raise(alertCandidates(blocks, markers, now, occasions), enabled, firstSweep);
}

void NotificationService::show(const QString& title, const QString& body) {
  showAlert({newId(), title, body, now(), AlertKind::general, std::nullopt, std::nullopt});
}

void NotificationService::raise(const QList<AlertCandidate>& candidates, bool enabled,
                                bool firstSweep) {
  for (const AlertCandidate& candidate : candidates) {
    if (raisedKeys_.contains(candidate.key)) continue;
    // Remembered before the checks below. A key met while alerts are disabled is therefore skipped
    // by the line above on the next sweep, even if alerts have been enabled by then.
    raisedKeys_.insert(candidate.key);
    if (firstSweep || !enabled) continue;
    // The raise time is read from the clock cell, not taken from the moment given to sweep, which
    // only chooses the candidates.
    showAlert({newId(), candidate.title, candidate.body, now(), candidate.kind, candidate.color,
               candidate.blockId});
  }
}

QDateTime NotificationService::now() const {
  return container_.read(clockProvider)->now();
}

const NotifierCell<NotificationService> notificationServiceProvider{
    "notificationServiceProvider",
    [](Ref& ref) { return std::make_unique<NotificationService>(ref.container()); }};

}  // namespace nolvex
