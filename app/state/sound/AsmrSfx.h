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

  // The tap effects: each picks one of its recorded variants at random and plays it at its own
  // volume ("chime_0" … "chime_3" at 0.4, "crunch_0" … "crunch_1" at 0.5, "crackle_0" …
  // "crackle_2" and "drip_0" … "drip_2" at 0.5, "pop_0" … "pop_2" at 0.55, "thunder" at 0.6).
  void chime();
  void crunch();
  void crackle();
  void drip();
  void pop();
  void thunder();
};

// None until the root binds the one instance; views that make sounds read it and stay silent
// while it is empty.
extern const Cell<std::shared_ptr<AsmrSfx>> asmrSfxProvider;

}  // namespace nolvex
