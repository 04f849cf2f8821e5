#pragma once
// The planner's backup layout bound at start-up, and the one automatic backup check of a launch.

#include <chrono>

namespace nolvex {

class Container;

// The delay from scheduling to the one check of the launch.
inline constexpr std::chrono::seconds kAutomaticBackupDelay{20};

// The layout every archive and restore of this run uses: the planner's database and the files
// that keep the tool server's key and the sign-in session.
void bindBackupLayout(Container& container);
// Arms one timer; when it fires, the day's automatic backup runs on a worker, never awaited. A
// failure prints a diagnostic line and reaches no view.
void scheduleAutomaticBackup(Container& container);

}  // namespace nolvex
