#pragma once
// Keeps local-time conversions from re-reading the system's zone file on every call, while still
// following a change of the system's zone during the run.

namespace nolvex::LocalTimeZone {

// When TZ is not set, names the system's zone file in it, so that the C library reads the file
// once instead of checking it at every local-time conversion. A TZ set by the user is kept.
void pin();

// Reads the system's zone anew when its file has changed since it was read (the user moved to
// another zone while the planner runs). Does nothing unless pin() named the file.
void refreshIfChanged();

// How many times refreshIfChanged read a changed zone: a local time made before the count moved
// may belong to the zone left.
int changes();

}  // namespace nolvex::LocalTimeZone
