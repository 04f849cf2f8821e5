// The theme sound rules over a recording engine: one table of scenes, each a run of looks at
// the settings and the engine calls each look makes.

#include <gtest/gtest.h>

#include <QStringList>
#include <vector>

#include "state/focus/AmbientSoundEngine.h"
#include "state/focus/ThemeSoundSync.h"

namespace nolvex::testing {
namespace {

// Writes each call down as text, so a scene's expected behaviour is a plain list of strings
// compared in order.
class CallLogEngine final : public AmbientSoundEngine {
 public:
  void start(std::optional<AmbientSound> sound, double volume,
             std::function<void()> started) override {
    calls << QStringLiteral("start %1 %2")
                 .arg(sound ? ambientSoundName(*sound) : QStringLiteral("none"))
                 .arg(volume);
    // Runs the callback before start returns, so a caller that waits for the sound to begin goes
    // on at once, without an event loop.
    if (started) started();
  }
  void pause() override { calls << QStringLiteral("pause"); }
  void resume() override { calls << QStringLiteral("resume"); }
  void stop() override { calls << QStringLiteral("stop"); }
  void setVolume(double volume) override { calls << QStringLiteral("volume %1").arg(volume); }

  QStringList calls;
};

// The calls are those of this one look, not a running total.
struct Look {
  ThemeSoundInputs inputs;
  QStringList calls;
};

// Looks of a scene share one sync and one engine, so each depends on what the earlier ones started
// or stopped.
struct Scene {
  const char* name;
  std::vector<Look> looks;
};

ThemeSoundInputs on(std::optional<AmbientSound> sound, double volume = 0.5) {
  return ThemeSoundInputs{sound, true, false, volume};
}
ThemeSoundInputs off(std::optional<AmbientSound> sound) {
  return ThemeSoundInputs{sound, false, false, 0.5};
}
// The only helper that sets the third field, which marks a running focus session.
ThemeSoundInputs inSession(std::optional<AmbientSound> sound, bool useThemeSound = true) {
  return ThemeSoundInputs{sound, useThemeSound, true, 0.5};
}

TEST(ThemeSoundSyncTest, EachLookMakesOnlyTheEngineCallsItShould) {
  const auto rain = AmbientSound::rain;
  const auto ocean = AmbientSound::ocean;
  // Volume is compared with the last one sent, not the last one seen: 0.504 is 0.004 from 0.5 and
  // makes no call, 0.51 is 0.01 away and is sent, and 0.514 is then only 0.004 from 0.51. A
  // missing sound goes through start with none, whereas switching the theme's sound off goes
  // through stop. During a session no call is made, even when the sound changes or is switched
  // off; the first look afterwards starts the current sound afresh.
  const std::vector<Scene> scenes = {
      {"the volume moves past the hysteresis only",
       {{on(rain), {"start rain 0.5"}},
        {on(rain, 0.504), {}},
        {on(rain, 0.51), {"volume 0.51"}},
        {on(rain, 0.514), {}}}},
      {"another pack's sound restarts at the current volume",
       {{on(rain, 0.3), {"start rain 0.3"}}, {on(ocean, 0.3), {"start ocean 0.3"}}}},
      {"a pack without a sound stops the engine",
       {{on(rain), {"start rain 0.5"}}, {on(std::nullopt), {"start none 0.5"}}}},
      {"a focus session owns the engine, and the theme's sound returns after it",
       {{on(rain), {"start rain 0.5"}},
        {inSession(rain), {}},
        {inSession(ocean), {}},
        {inSession(ocean, false), {}},
        {on(ocean), {"start ocean 0.5"}}}},
      {"switching the theme's sound off stops it once",
       {{on(rain), {"start rain 0.5"}}, {off(rain), {"stop"}}, {off(ocean), {}}}},
      {"nothing started, nothing to stop",
       {{off(rain), {}}, {inSession(rain), {}}, {off(rain), {}}}},
  };
  for (const Scene& scene : scenes) {
    CallLogEngine engine;
    ThemeSoundSync sync;
    int index = 0;
    for (const Look& look : scene.looks) {
      // Cleared before each look so that an unwanted call is blamed on the look that made it.
      engine.calls.clear();
      sync.sync(look.inputs, engine);
      EXPECT_EQ(engine.calls, look.calls) << scene.name << ", look " << index;
      ++index;
    }
  }
}

// Release stops the engine only while a sound started by sync is outstanding: the first release
// makes no call, the one after sync adds the stop, and a repeat adds nothing.
TEST(ThemeSoundSyncTest, GoingAwayStopsOnlyASoundItStarted) {
  CallLogEngine engine;
  ThemeSoundSync sync;
  sync.release(engine);
  EXPECT_TRUE(engine.calls.isEmpty());
  sync.sync(on(AmbientSound::forest), engine);
  sync.release(engine);
  EXPECT_EQ(engine.calls, QStringList({"start forest 0.5", "stop"}));
  sync.release(engine);
  EXPECT_EQ(engine.calls.size(), 2);
}

}  // namespace
}  // namespace nolvex::testing
