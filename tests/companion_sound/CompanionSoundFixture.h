#pragma once
// A planner with fake audio players, timers that fire when the test says, and the stored
// companion settings written through the repository as the settings dialog writes them.

#include <functional>
#include <memory>

#include "models/companion/CompanionSettings.h"
#include "shell/HeldTimers.h"
#include "support/AppFixture.h"
#include "support/FakeAudio.h"

namespace nolvex {
class CompanionSfx;
}

namespace nolvex::testing {

class CompanionSoundFixture : public AppFixture {
 protected:
  CompanionSoundFixture();

  CompanionSfx& sfx();
  // Changes the stored settings and lets the change reach the cells.
  void storeSettings(const std::function<void(CompanionSettings&)>& change);
  // The player that played the blip file, or null before any did.
  const FakePlayerLog* blipLog() const;
  // Every volume the blip player was given, in order; empty before it played.
  std::vector<double> blipVolumes() const;
  // Fires the chimes' pending second notes, and no other timer.
  void fireChimeGaps();
  // How many times the blip player was started.
  int blipPlays() const;

  FakeAudio audio;
  std::shared_ptr<HeldTimers> timers = std::make_shared<HeldTimers>();
};

}  // namespace nolvex::testing
