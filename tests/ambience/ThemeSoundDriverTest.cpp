// The theme sound driver over the real cells and a recording engine: it follows the tuning and
// the volume setting on the next turn of the event loop, and stops what it started when it goes.

#include <gtest/gtest.h>

#include <QStringList>

#include "state/ambience/AmbienceCells.h"
#include "state/focus/AmbientSoundEngine.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "support/AppFixture.h"
#include "widgets/theme/ThemeSoundDriver.h"

namespace nolvex {
namespace {

// Puts a recording engine in place of the real one and watches which calls ThemeSoundDriver makes
// as stored settings change. Changes go through the settings store and the cells to the driver,
// which acts only when the event loop next turns. Each test step therefore changes something,
// drains the events and then reads the list of calls, whose order matters.
class DriverCallLog final : public AmbientSoundEngine {
 public:
  void start(std::optional<AmbientSound> sound, double volume,
             std::function<void()> started) override {
    calls << QStringLiteral("start %1 %2")
                 .arg(sound ? ambientSoundName(*sound) : QStringLiteral("none"))
                 .arg(volume);
    // Reports the start at once, so a driver waiting for it is not held up.
    if (started) started();
  }
  void pause() override { calls << QStringLiteral("pause"); }
  void resume() override { calls << QStringLiteral("resume"); }
  void stop() override { calls << QStringLiteral("stop"); }
  void setVolume(double volume) override { calls << QStringLiteral("volume %1").arg(volume); }

  QStringList calls;
};

class ThemeSoundDriverTest : public testing::AppFixture {
 protected:
  ThemeSoundDriverTest() {
    container().overrideWith(ambientSoundEngineProvider,
                             std::shared_ptr<AmbientSoundEngine>(engine));
  }
  SettingsStore& settings() { return container().read(taskRepositoryProvider)->settings(); }

  // Initialised before the constructor body runs, which hands it to the container.
  std::shared_ptr<DriverCallLog> engine = std::make_shared<DriverCallLog>();
};

TEST_F(ThemeSoundDriverTest, FollowsTheTuningAndTheVolumeAfterTheTurnAndStopsWhenItGoes) {
  auto driver = std::make_unique<ThemeSoundDriver>(container(), nullptr);
  testing::drainEvents();
  EXPECT_TRUE(engine->calls.isEmpty()) << "the theme's sound is off by default";

  AmbientTuningChanges on;
  on.useThemeSound = true;
  on.soundOverride = QStringLiteral("forest");
  // Built on the current tuning, so only the two sound fields change.
  ASSERT_TRUE(settings().setAmbientTuning(container().read(ambientTuningProvider).copyWith(on)));
  EXPECT_TRUE(engine->calls.isEmpty()) << "nothing before the next turn";
  testing::drainEvents();
  // One start for both fields, at a volume of 0.5 that the test has not set.
  EXPECT_EQ(engine->calls, QStringList({"start forest 0.5"}));

  ASSERT_TRUE(settings().setAmbientVolume(0.8));
  testing::drainEvents();
  EXPECT_EQ(engine->calls.back(), QStringLiteral("volume 0.8"));

  driver.reset();
  // The stop comes from the destructor itself, with no events drained in between. The drain below
  // shows that nothing queued earlier calls the engine afterwards.
  EXPECT_EQ(engine->calls.back(), QStringLiteral("stop"));
  const auto calls = engine->calls.size();
  testing::drainEvents();
  EXPECT_EQ(engine->calls.size(), calls);
}

}  // namespace
}  // namespace nolvex
