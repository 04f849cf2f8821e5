/*
 * Holds the unsealed ids in memory, starting from an empty set.
 */
#include "state/shell/SealedTasks.h"

namespace nolvex {

const StateCell<QSet<QString>> unsealedForSessionProvider{
    "unsealedForSessionProvider", [](Ref&) { return QSet<QString>(); }};

}  // namespace nolvex
