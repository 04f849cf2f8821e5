/*
 * Checks that stored companion settings reach the sound players through their drivers.
 * CompanionSfxDriver passes the switches and the level to the blip player and the effects pool,
 * and ChiptuneDriver turns changes into calls on the music player, which is replaced by a recorder
 * here. Each test starts a driver, writes settings with storeSettings, which also lets pending
 * events run, and then compares the players' state or the recorded calls.
 */
#include <gtest/gtest.h>

#include <QObject>

#include "companion_sound/CompanionSoundFixture.h"
#include "core/cells/Container.h"
#include "models/sound/ChipTrack.h"
#include "state/companion/ChiptuneDriver.h"
#include "state/companion/CompanionSettingsCells.h"
#include "state/companion/CompanionSfx.h"
#include "state/companion/CompanionSfxDriver.h"
#include "state/sound/AsmrSfxPool.h"
#include "state/sound/ChiptunePlayer.h"

namespace nolvex {
namespace {

using testing::CompanionSoundFixture;
using testing::drainEvents;

class SfxSettingsDriver : public CompanionSoundFixture {
 protected:
  AsmrSfxPool& effects() { return *container().read(asmrSfxPoolProvider); }
  // Owns the drivers. As a member of the derived class it is destroyed before the fixture's
  // container, which the drivers refer to.
  QObject owner;
};

TEST_F(SfxSettingsDriver, StoredSwitchesAndLevelReachBothPlayers) {
  new CompanionSfxDriver(container(), &owner);
  EXPECT_TRUE(sfx().typingEnabled());
  EXPECT_DOUBLE_EQ(sfx().level(), 0.55);

  storeSettings([](CompanionSettings& s) {
    s.typingSounds = false;
    s.reminderSounds = false;
    s.asmrSounds = false;
    s.soundLevel = 0.3;
  });
  EXPECT_FALSE(sfx().typingEnabled());
  // Each of the three switches reaches its own target, while the one level goes to both players.
  EXPECT_FALSE(sfx().notifyEnabled());
  EXPECT_DOUBLE_EQ(sfx().level(), 0.3);
  EXPECT_FALSE(effects().enabled());
  EXPECT_DOUBLE_EQ(effects().level(), 0.3);

  storeSettings([](CompanionSettings& s) {
    s.typingSounds = true;
    s.asmrSounds = true;
  });
  EXPECT_TRUE(sfx().typingEnabled());
  // The second change did not name this switch, so it stays off as stored before.
  EXPECT_FALSE(sfx().notifyEnabled());
  EXPECT_TRUE(effects().enabled());
}

TEST_F(SfxSettingsDriver, AppliesAgainAfterTheFirstFrame) {
  new CompanionSfxDriver(container(), &owner);
  // These values are set behind the driver's back. Once the pending events run, the driver puts
  // the stored ones back.
  sfx().setLevel(0.9);
  effects().setEnabled(false);
  drainEvents();
  EXPECT_DOUBLE_EQ(sfx().level(), 0.55);
  EXPECT_TRUE(effects().enabled());
}

TEST_F(SfxSettingsDriver, LevelZeroSilencesBlipsChimeAndEffects) {
  new CompanionSfxDriver(container(), &owner);
  storeSettings([](CompanionSettings& s) { s.soundLevel = 0; });
  sfx().typing();
  sfx().notify();
  // The second note may still be held by its timer. Firing it shows that it is silent too, and not
  // merely late.
  fireChimeGaps();
  EXPECT_EQ(blipPlays(), 0);
  EXPECT_DOUBLE_EQ(effects().level(), 0.0);
}

// Hears every call the music driver makes, and plays nothing.
class RecordingChiptune final : public ChiptunePlayer {
 public:
  // The null arguments are enough because the four calls the driver makes are overridden and do
  // not reach the base class.
  RecordingChiptune() : ChiptunePlayer(nullptr, nullptr, SeededRandom(1)) {}
  void play(const ChipTrack& track, std::optional<double> volume) override {
    // A call without a volume is recorded as -1, so it cannot pass for one with a real volume.
    calls << QStringLiteral("play(%1,%2)").arg(track.id).arg(volume.value_or(-1));
  }
  void playMood() override { calls << QStringLiteral("playMood"); }
  void setVolume(double volume) override { calls << QStringLiteral("setVolume(%1)").arg(volume); }
  void stop() override { calls << QStringLiteral("stop"); }

  QStringList calls;
};

class MusicDriver : public CompanionSoundFixture {
 protected:
  MusicDriver() {
    // The recorder has to be in place before startDriver(), since the driver calls the player it
    // gets from the container.
    container().overrideWith(chiptunePlayerProvider, std::shared_ptr<ChiptunePlayer>(player));
  }
  // Starts the driver and lets its first frame pass; what it did then is forgotten.
  void startDriver() {
    driver = new ChiptuneDriver(container(), &owner);
    drainEvents();
  }
  // Hands over the calls and empties the list, so each check covers what happened since the one
  // before.
  QStringList takeCalls() { return std::exchange(player->calls, {}); }

  std::shared_ptr<RecordingChiptune> player = std::make_shared<RecordingChiptune>();
  QObject owner;
  ChiptuneDriver* driver = nullptr;
  // Taken from the real track list, because an unknown id would be played by mood instead.
  const QString first = ChipTrack::all()[0].id;
  const QString second = ChipTrack::all()[1].id;
};

TEST_F(MusicDriver, FollowsTheSwitchTrackAndVolume) {
  startDriver();
  EXPECT_EQ(takeCalls(), QStringList{"stop"});  // a first sync with music off stops once

  storeSettings([&](CompanionSettings& s) {
    s.music = true;
    s.track = first;
    s.musicVolume = 0.4;
  });
  // The new volume is set before the track starts, so the music does not begin at the old one.
  EXPECT_EQ(takeCalls(), (QStringList{"setVolume(0.4)", QStringLiteral("play(%1,0.4)").arg(first)}));

  storeSettings([](CompanionSettings& s) { s.musicVolume = 0.6; });
  // A change of volume alone does not start the track again.
  EXPECT_EQ(takeCalls(), QStringList{"setVolume(0.6)"});

  storeSettings([&](CompanionSettings& s) { s.track = second; });
  // A change of track starts the new one at the current volume, with no separate setVolume.
  EXPECT_EQ(takeCalls(), QStringList{QStringLiteral("play(%1,0.6)").arg(second)});

  storeSettings([](CompanionSettings& s) { s.music = false; });
  // With the music off a new volume causes no call, so the single stop comes from the switch.
  storeSettings([](CompanionSettings& s) { s.musicVolume = 0.2; });
  EXPECT_EQ(takeCalls(), QStringList{"stop"});
}

TEST_F(MusicDriver, NoOrUnknownTrackPlaysByMood) {
  startDriver();
  takeCalls();
  for (const std::optional<QString>& track :
       {std::optional<QString>(), std::optional<QString>(QStringLiteral("no-such-track"))}) {
    storeSettings([&](CompanionSettings& s) {
      s.music = true;
      s.track = track;
    });
    // Switching off between the rounds makes the second round a new start. Otherwise the change
    // from no track to an unknown one would be tested instead.
    storeSettings([](CompanionSettings& s) { s.music = false; });
  }
  // The volume stays the one remembered while the music was off.
  EXPECT_EQ(takeCalls(), (QStringList{"playMood", "stop", "playMood", "stop"}));
}

TEST_F(MusicDriver, WaitsForTheFirstFrameAndStopsWhenItGoesAway) {
  // The music is already on before the driver exists, so its first sync has something to play.
  storeSettings([&](CompanionSettings& s) {
    s.music = true;
    s.track = first;
  });
  driver = new ChiptuneDriver(container(), &owner);
  // The constructor itself must not touch the player. The calls come when the pending events run.
  EXPECT_TRUE(player->calls.isEmpty());
  drainEvents();
  EXPECT_EQ(takeCalls().size(), 2);
  // Without this stop the music would play on with nothing left to control it.
  delete driver;
  EXPECT_EQ(takeCalls(), QStringList{"stop"});
}

}  // namespace
}  // namespace nolvex
