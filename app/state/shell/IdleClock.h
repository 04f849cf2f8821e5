#pragma once
// The idle clock: whether it shows and whether the user pinned it, its settings, and the watch
// that brings it up after a stretch without input and takes it down on input.

#include <QDateTime>
#include <QString>
#include <chrono>
#include <memory>

#include "core/cells/Cells.h"
#include "theme/AmbientTuning.h"

namespace nolvex {

class PendingTimer;

extern const StateCell<bool> idleClockActiveProvider;
extern const StateCell<bool> idleClockPinnedProvider;

// The clock's part of the ambient settings.
struct IdleClockSettings {
  bool clockWidgetEnabled = true;
  bool autoFullscreen = true;
  int timeoutSeconds = 60;
  QString clockStyle = QStringLiteral("glass");  // "editorial", "minimal", "glass" or "bold"
  bool clock24h = false;
  bool showSeconds = false;
  bool useThemeSound = false;
  bool operator==(const IdleClockSettings&) const = default;
};

// The clock's part of the ambient tuning in force; changed through setAmbientTuning.
extern const Cell<IdleClockSettings> idleClockSettingsProvider;

// Pins the clock in the top pane: closes settings, the canvas and the moodboard, clears the
// selection, so that the dashboard (which shows the clock) is the active surface.
void showTopPanelClock(Container& container);

// The inactivity countdown. Arms while the clock is hidden and both settings are on; input
// re-arms it at most once per throttle; when it runs out the clock comes up unpinned.
class IdleClockWatch {
 public:
  explicit IdleClockWatch(Container& container);
  ~IdleClockWatch();

  // Follows the settings and the shown state; the owner calls it whenever either changes.
  void sync();
  void recordActivity(bool dismissAutoIdle = false);
  // A key press (not a release or repeat): true when it was consumed (Escape on a shown clock).
  bool onKeyPress(bool escape);

  bool isArmed() const { return armed_; }
  bool hasTimer() const { return timer_ != nullptr; }

 private:
  void arm(bool on, int seconds);
  void startTimer();
  void onIdleFired();

  Container& container_;
  bool armed_ = false;
  int armedTimeout_ = -1;
  QDateTime lastRearm_ = QDateTime::fromSecsSinceEpoch(0);
  std::unique_ptr<PendingTimer> timer_;
};

}  // namespace nolvex
