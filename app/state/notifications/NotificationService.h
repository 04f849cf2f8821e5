#pragma once
// The one place that raises alerts: the list of alert cards on screen, their desktop
// notifications, snoozes, announcements, and the sweep that raises each due alert once per run.

#include <QList>
#include <QSet>
#include <QString>
#include <chrono>
#include <map>
#include <memory>

#include "core/cells/Cells.h"
#include "state/notifications/AlertCandidates.h"
#include "state/notifications/AlertTimers.h"
#include "state/notifications/AppAlert.h"
#include "state/notifications/DesktopToast.h"
#include "state/repository/AlertSink.h"

namespace nolvex {

class NotificationService final : public StateNotifier<QList<AppAlert>>, public AlertSink {
 public:
  static constexpr std::chrono::seconds kDefaultSnooze{600};

  explicit NotificationService(Container& container);

  // The alerts on screen, oldest first.
  const QList<AppAlert>& alerts() const { return state(); }
  DesktopToast& toast() { return toast_; }

  // When enabled: sets up desktop notifications if needed, then raises a general alert.
  void announce(const QString& title, const QString& body, bool enabled) override;
  void showTest();
  // Removes every alert with that id; listeners hear of it even when none was there.
  void dismissAlert(const QString& id);
  // Hides the alert now and raises a fresh copy of it after the delay; a second snooze of the
  // same alert replaces the first.
  void snooze(const AppAlert& alert, std::chrono::milliseconds delay = kDefaultSnooze);
  // The one path that puts an alert on screen: the card, and the desktop notification when the
  // window is not in front.
  void showAlert(const AppAlert& alert);

  // Raises the candidates of this moment whose keys were not met before in this run; keys met on
  // the first sweep, or while alerts are not enabled, are remembered and never raised.
  void sweep(const QList<TaskBlock>& blocks, bool enabled, const QList<Marker>& markers,
             const QDateTime& now, const QList<DueOccasion>& occasions) override;

 private:
  void show(const QString& title, const QString& body);
  void raise(const QList<AlertCandidate>& candidates, bool enabled, bool firstSweep);
  QDateTime now() const;

  Container& container_;
  DesktopToast toast_;
  std::map<QString, std::unique_ptr<PendingTimer>> snoozeTimers_;
  QSet<QString> raisedKeys_;
  bool firstSweep_ = true;
};

extern const NotifierCell<NotificationService> notificationServiceProvider;

}  // namespace nolvex
