#pragma once
// Sealed tasks whose seal the user opened with the right code during this run (never stored).

#include <QSet>
#include <QString>

#include "core/cells/Cells.h"

namespace nolvex {

extern const StateCell<QSet<QString>> unsealedForSessionProvider;

}  // namespace nolvex
