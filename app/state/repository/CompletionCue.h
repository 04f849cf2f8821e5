#pragma once
// What a finished task sets off besides its row: the task-done count that views listen to and the
// "done" sound. The sound layer provides it; while none is bound, a completion plays nothing.

#include <memory>

#include "core/cells/Cells.h"

namespace nolvex {

class CompletionCue {
 public:
  virtual ~CompletionCue() = default;
  // Counts one finished task and starts the sound; returns at once.
  virtual void taskDone() = 0;
};

// None until the sound layer binds its cue at the root.
extern const Cell<std::shared_ptr<CompletionCue>> completionCueProvider;

}  // namespace nolvex
