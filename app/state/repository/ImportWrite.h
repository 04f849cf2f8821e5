#pragma once
// One import's write as phases of small units (a calendar event, an exported task, a note, a
// table row), so that the same write runs in one step at once or a few units at a time over
// turns of the event loop in one held step (ImportWriteRun).

#include <QString>
#include <functional>
#include <vector>

#include "core/Result.h"
#include "state/repository/WriteStep.h"

namespace nolvex {

struct ImportPhase {
  // How many units the phase has, asked when it begins: it may depend on the phases before.
  std::function<qsizetype()> units;
  // Writes one unit inside the import's step; a failure fails the whole import.
  std::function<Status(WriteStep&, qsizetype unit)> write;
};

struct ImportWrite {
  // The undo label of the whole import.
  QString label;
  std::vector<ImportPhase> phases;
  // About how many task rows it writes, for the room its step takes up front.
  qsizetype expectedRows = 0;
};

}  // namespace nolvex
