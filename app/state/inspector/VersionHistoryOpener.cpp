/*
 * Supplies an opener whose function is empty, so test it before calling.
 */
#include "state/inspector/VersionHistoryOpener.h"

namespace nolvex {

const Cell<VersionHistoryOpener> versionHistoryOpenerProvider{
    "versionHistoryOpenerProvider", [](Ref&) { return VersionHistoryOpener{}; }};

}  // namespace nolvex
