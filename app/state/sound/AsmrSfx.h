#pragma once
// The interface's short sounds: the task-done cue and the tap effects, each one "sfx/<name>.wav"
// file played at a volume scaled by the sound level.

#include <QString>
#include <memory>

#include "core/cells/Cells.h"
#include "state/repository/CompletionCue.h"

namespace nolvex {

class AsmrSfx : public CompletionCue {
 public:
  // Plays the effect "sfx/<name>.wav" at `volume` × level; silent while effects are off, and
  // every failure is swallowed (the effect just stays silent).
  virtual void play(const QString& name, double volume) = 0;
};

// None until the root binds the one instance; views that make sounds read it and stay silent
// while it is empty.
extern const Cell<std::shared_ptr<AsmrSfx>> asmrSfxProvider;

}  // namespace nolvex
