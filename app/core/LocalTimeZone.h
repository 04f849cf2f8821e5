#pragma once
// Keeps local-time conversions from re-reading the system's zone file on every call, while still
// following a change of the system's zone during the run, without changing the zone under a
// thread that is converting.

namespace nolvex::LocalTimeZone {

// When TZ is not set, names the system's zone file in it, so that the C library reads the file
// once instead of checking it at every local-time conversion. A TZ set by the user is kept.
// Call at start, before other threads run.
void pin();
// pin() with another zone file in the system's place (a test's stand-in for it).
void pinTo(const char* zoneFile);
// Undoes the pin: TZ is unset again. Call when no other thread converts local times.
void unpin();

// Reads the system's zone anew when its file has changed since it was read (the user moved to
// another zone while the planner runs). Does nothing unless pin() named the file. Waits briefly
// for the threads holding the zone steady to let go; when they hold on, or when this thread holds
// it, the change is left to a later call.
void refreshIfChanged();

// How many times refreshIfChanged read a changed zone: a local time made before the count moved
// may belong to the zone left.
int changes();

// While one is alive on a thread, refreshIfChanged leaves the zone alone, so that everything the
// thread converts meanwhile (a read of many rows, a tool's answer) sees one zone and never meets
// the environment being rewritten. Nests; cheap when not contended.
class Steady {
 public:
  Steady();
  ~Steady();
  Steady(const Steady&) = delete;
  Steady& operator=(const Steady&) = delete;
};

}  // namespace nolvex::LocalTimeZone
