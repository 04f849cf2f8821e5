// The focus and sound section: the ambient sound picker, the music library on a fake port, the
// sound level and switches, the pomodoro and the streak grace.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QScrollArea>
#include <QSlider>
#include <QStringList>
#include <memory>

#include "core/cells/Container.h"
#include "models/companion/CompanionSettings.h"
#include "models/sound/GeneratedTrack.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/settings/AppStatsCells.h"
#include "support/AppFixture.h"
#include "widgets/settings/FocusSoundSection.h"
#include "widgets/settings/MusicLibraryPort.h"
#include "widgets/settings/MusicLibrarySection.h"
#include "widgets/settings/NotificationsCard.h"
#include "widgets/settings/SettingsControls.h"

namespace nolvex {
namespace {

using testing::AppFixture;
using testing::drainEvents;

// Tests the widgets of the focus and sound section against stored settings, and the music library
// against a fake port. The settings widgets write on a click or a slider move, and after
// drainEvents the tests compare the app stats row with what the widgets show. The library tests go
// the other way round: they set the fake's tracks and player, publish the change, and then compare
// the section's texts and the list of actions it asked for. trackOf supplies tracks with a fixed
// creation time for both the label test and the library tests.
GeneratedTrack trackOf(const QString& id, const QString& name, double seconds, bool major) {
  GeneratedTrack track;
  track.id = id;
  track.name = name;
  track.seconds = seconds;
  track.major = major;
  track.createdAt = QDateTime(QDate(2025, 6, 1), QTime(9, 0));
  return track;
}

// A library whose state the test sets; records the actions asked of it.
class FakeMusicPort final : public MusicLibraryPort {
 public:
  QList<GeneratedTrack> library() const override { return tracks; }
  MusicPlayerState state() const override { return player; }
  void discover() override { asked << "discover"; }
  void startShuffle() override { asked << "shuffle"; }
  void stop() override { asked << "stop"; }
  void togglePause() override { asked << "togglePause"; }
  void setVolume(double volume) override { asked << QStringLiteral("volume %1").arg(volume); }
  void playTrack(const GeneratedTrack& track) override { asked << "play " + track.id; }
  void remove(const GeneratedTrack& track) override { asked << "remove " + track.id; }

  // Changing tracks or player tells the section nothing by itself. This signal makes it look
  // again.
  void publish() { emit changed(); }

  QList<GeneratedTrack> tracks;
  MusicPlayerState player;
  // One entry for each action in the order of the calls. The actions change neither tracks nor
  // player, so a tap leaves the state as the test set it.
  QStringList asked;
};

class FocusSoundTest : public AppFixture {
 protected:
  FocusSoundTest() { container().read(appStatsProvider); }

  SettingsStore& settings() { return container().read(taskRepositoryProvider)->settings(); }
  // Without a row the test is marked as failed, but a default row is returned, so the caller never
  // reads an empty optional.
  AppStat row() {
    const auto stats = settings().appStats();
    EXPECT_TRUE(stats && stats.value());
    return stats && stats.value() ? *stats.value() : AppStat{};
  }
  // An absent companion text is decoded as an empty string, with the fixture's clock giving the
  // current time.
  CompanionSettings storedCompanion() {
    return CompanionSettings::decode(row().companionJson.value_or(QString()), clock().now());
  }
  static QStringList selected(const QList<PolicyChip*>& chips) {
    QStringList out;
    for (const PolicyChip* chip : chips) {
      if (chip->selected()) out << chip->text();
    }
    return out;
  }
};

TEST_F(FocusSoundTest, WithNothingStoredTheDefaultsShow) {
  AmbientSoundPicker sounds(container());
  SoundLevelSlider level(container());
  SoundToggles toggles(container());
  PomodoroPicker pomodoro(container());
  StreakGraceToggle grace(container());
  EXPECT_TRUE(sounds.offChip().selected());
  EXPECT_TRUE(selected(sounds.soundChips()).isEmpty());
  EXPECT_FALSE(sounds.volumeShown());
  // The slider moves in whole tenths, so 55% cannot come from its position. The text has to follow
  // the level itself.
  EXPECT_EQ(level.levelText(), "55%");
  for (const SettingsCheckRow* row : toggles.rows())
    EXPECT_TRUE(row->ticked()) << row->text().toStdString();
  EXPECT_EQ(selected(pomodoro.chips()), QStringList({"Off"}));
  EXPECT_FALSE(grace.row().ticked());
}

TEST_F(FocusSoundTest, TheSoundsStandInTheirGroups) {
  AmbientSoundPicker sounds(container());
  EXPECT_EQ(sounds.headings(), QStringList({"FOCUS", "WEATHER", "NATURE & PLACES", "LO-FI BEATS",
                                            "CHILL MUSIC"}));
  QStringList labels;
  for (const PolicyChip* chip : sounds.soundChips()) labels << chip->text();
  // The order matters beyond the labels, because other tests pick a sound by its position: index 5
  // is Rain, the first one after the five focus sounds.
  EXPECT_EQ(labels,
            QStringList({"Meditation", "Heartbeat", "Brown noise", "Starship hum", "Dreamy chimes",
                         "Rain", "Midnight rain", "Winter snow", "Rain & thunder", "Ocean",
                         "Burning firewood", "Forest breeze", "Night owl", "Summer breeze",
                         "Spring brook", "Cozy café", "Koi pond", "Lo-Fi study beats",
                         "Midnight Tokyo lo-fi", "Sakura chillhop", "Village lo-fi beats",
                         "Rainy window beats", "Night drive", "Tokyo lo-fi", "Lamp light",
                         "Lo-fi hip hop", "Slow Sunday", "Chill vibes"}));
}

TEST_F(FocusSoundTest, ChoosingASoundShowsItsVolumeAndOffKeepsIt) {
  AmbientSoundPicker sounds(container());
  sounds.soundChips()[5]->click();
  drainEvents();
  EXPECT_EQ(row().ambientSoundId, "rain");
  EXPECT_EQ(selected(sounds.soundChips()), QStringList({"Rain"}));
  ASSERT_TRUE(sounds.volumeShown());
  // This slider counts percent, unlike the sound level slider with its tenths: 50 is the volume
  // before any choice, and 80 is stored as 0.8.
  EXPECT_EQ(sounds.volumeSlider().value(), 50);

  sounds.volumeSlider().setValue(80);
  drainEvents();
  EXPECT_DOUBLE_EQ(row().ambientVolume, 0.8);
  sounds.offChip().click();
  drainEvents();
  // Off clears only the id. The volume stays in the row, so the next sound can start from 0.8.
  EXPECT_EQ(row().ambientSoundId, std::nullopt);
  EXPECT_FALSE(sounds.volumeShown());
  EXPECT_DOUBLE_EQ(row().ambientVolume, 0.8);
}

TEST_F(FocusSoundTest, AStoredIdThatNamesNoSoundSelectsOff) {
  // Writes the column past the picker, whose chips offer no such id. The row now holds a text, yet
  // the picker must treat it like no sound at all.
  ASSERT_TRUE(settings().writeAppStats(
      [](AppStatsCompanion& columns) {
        columns.ambientSoundId = std::optional<QString>(QStringLiteral("thunder"));
      }));
  drainEvents();
  AmbientSoundPicker sounds(container());
  EXPECT_TRUE(sounds.offChip().selected());
  EXPECT_TRUE(selected(sounds.soundChips()).isEmpty());
  EXPECT_FALSE(sounds.volumeShown());
}

TEST_F(FocusSoundTest, ThePomodoroKeepsItsMinutesWhenOff) {
  PomodoroPicker pomodoro(container());
  pomodoro.chips()[2]->click();
  drainEvents();
  EXPECT_EQ(selected(pomodoro.chips()), QStringList({"50 / 10"}));
  // Off changes only the enabled flag, so the 50 and 10 of the earlier choice stay in the row.
  pomodoro.chips()[0]->click();
  drainEvents();
  EXPECT_FALSE(row().pomodoroEnabled);
  EXPECT_EQ(row().pomodoroWorkMinutes, 50);
  EXPECT_EQ(row().pomodoroBreakMinutes, 10);
  pomodoro.chips()[1]->click();
  drainEvents();
  EXPECT_TRUE(row().pomodoroEnabled);
  EXPECT_EQ(row().pomodoroWorkMinutes, 25);
  EXPECT_EQ(row().pomodoroBreakMinutes, 5);

  // 30 / 5 fits none of the offered pairs and the pomodoro is on, so neither a pair nor Off may be
  // selected.
  ASSERT_TRUE(settings().setPomodoro(true, 30, 5));
  drainEvents();
  EXPECT_TRUE(selected(pomodoro.chips()).isEmpty());
}

TEST_F(FocusSoundTest, TheLevelStoresTenthsAndReadsOffAtZero) {
  SoundLevelSlider level(container());
  // Position 3 stands for three tenths: it is stored as 0.3 and shown as 30%.
  level.slider().setValue(3);
  drainEvents();
  EXPECT_DOUBLE_EQ(storedCompanion().soundLevel, 0.3);
  EXPECT_EQ(level.levelText(), "30%");
  level.slider().setValue(0);
  drainEvents();
  // Zero has a wording and an icon of its own instead of 0%.
  EXPECT_EQ(level.levelText(), "off");
  EXPECT_EQ(level.icon(), "volume_off");
}

// Taps in a row before the stored settings come back: each builds on the repository's copy.
TEST_F(FocusSoundTest, ThreeSwitchTapsInARowAllLand) {
  SoundToggles toggles(container());
  StreakGraceToggle grace(container());
  drainEvents();
  // The three sound switches share one companion text. A tap that started from the widget's old
  // copy would write the earlier switches back to on, so no events are processed between the
  // clicks.
  for (SettingsCheckRow* row : toggles.rows()) row->click();
  grace.row().click();
  drainEvents();
  const CompanionSettings stored = storedCompanion();
  EXPECT_FALSE(stored.typingSounds);
  EXPECT_FALSE(stored.reminderSounds);
  EXPECT_FALSE(stored.asmrSounds);
  EXPECT_TRUE(row().streakGraceEnabled);
  EXPECT_TRUE(grace.row().ticked());
}

TEST_F(FocusSoundTest, TrackLabelsRoundToTheSecond) {
  // 125.2 rounds to 125 seconds, which is 2:05. 59.6 rounds up to 60 and has to carry into the
  // minutes, giving 1:00 and not 0:60. A major track reads Bright, a minor one Calm.
  EXPECT_EQ(_trackLabel(trackOf("a", "A", 125.2, true)), "Bright · 2:05");
  EXPECT_EQ(_trackLabel(trackOf("b", "B", 59.6, false)), "Calm · 1:00");
}

class MusicLibraryTest : public FocusSoundTest {
 protected:
  MusicLibraryTest() {
    auto owned = std::make_unique<FakeMusicPort>();
    // The pointer is taken before the move, which leaves owned empty. The section receives the
    // port, so this pointer may be used only while the section lives.
    port = owned.get();
    section = std::make_unique<MusicLibrarySection>(container(), std::move(owned));
  }
  // All changes are made before the one signal, so the section does not see a half-changed player.
  void show(const std::function<void(FakeMusicPort&)>& change) {
    change(*port);
    port->publish();
  }

  FakeMusicPort* port;
  std::unique_ptr<MusicLibrarySection> section;
};

TEST_F(MusicLibraryTest, AnEmptyLibraryInvitesADiscovery) {
  EXPECT_EQ(section->emptyText(), "No tracks yet — Discover makes the first one.");
  EXPECT_TRUE(section->rows().isEmpty());
  // isHidden is asked because the section is not shown here: isVisible would be false for its
  // children even where they were not hidden themselves.
  EXPECT_TRUE(section->pauseButton().isHidden());
  EXPECT_TRUE(section->stopButton().isHidden());
  EXPECT_EQ(section->volumeText(), "16%");
  section->discoverButton().click();
  EXPECT_EQ(port->asked, QStringList({"discover"}));
}

TEST_F(MusicLibraryTest, ComposingIgnoresTaps) {
  show([](FakeMusicPort& p) { p.player.isGenerating = true; });
  EXPECT_EQ(section->discoverButton().text(), "Composing…");
  // The tap must not reach the port while a track is being composed, so the list of actions stays
  // empty.
  section->discoverButton().click();
  EXPECT_TRUE(port->asked.isEmpty());
}

TEST_F(MusicLibraryTest, TheButtonsAndRowsFollowThePlayer) {
  const GeneratedTrack first = trackOf("t1", "Lantern", 125.2, true);
  const GeneratedTrack second = trackOf("t2", "Harbour", 59.6, false);
  show([&](FakeMusicPort& p) {
    p.tracks = {first, second};
    p.player.mode = MusicPlaybackMode::single;
    p.player.current = second;
  });
  EXPECT_TRUE(section->emptyText().isEmpty());
  ASSERT_EQ(section->rows().size(), 2);
  EXPECT_FALSE(section->rows()[0]->current());
  EXPECT_TRUE(section->rows()[1]->current());
  EXPECT_EQ(section->nowPlayingIcon(), "repeat");
  EXPECT_EQ(section->nowPlayingText(), "Harbour · Calm · 1:00");
  EXPECT_FALSE(section->pauseButton().isHidden());
  EXPECT_EQ(section->pauseButton().text(), "Pause");

  // The fake only records, so all five clicks act on the same two rows. The exact list also proves
  // that the remove button does not play its row as well.
  section->pauseButton().click();
  section->stopButton().click();
  section->rows()[0]->click();
  section->rows()[1]->removeButton().click();
  section->shuffleButton().click();
  EXPECT_EQ(port->asked,
            QStringList({"togglePause", "stop", "play t1", "remove t2", "shuffle"}));

  // Cleared so that the last comparison sees only what the shuffle button asks for.
  port->asked.clear();
  show([](FakeMusicPort& p) {
    p.player.mode = MusicPlaybackMode::shuffle;
    p.player.paused = true;
  });
  EXPECT_EQ(section->shuffleButton().text(), "Shuffling");
  EXPECT_EQ(section->pauseButton().text(), "Resume");
  EXPECT_EQ(section->nowPlayingIcon(), "shuffle");
  // The button works as a toggle: while shuffling it asks for a stop and not for another shuffle.
  section->shuffleButton().click();
  EXPECT_EQ(port->asked, QStringList({"stop"}));
}

TEST_F(MusicLibraryTest, TheVolumeRowShowsAPercentage) {
  // 0.424 is 42.4 percent and is shown as 42%. The list below holds only the slider's 0.7, so
  // showing a published volume must not send it back to the port.
  show([](FakeMusicPort& p) { p.player.volume = 0.424; });
  EXPECT_EQ(section->volumeText(), "42%");
  section->volumeSlider().setValue(70);
  EXPECT_EQ(port->asked, QStringList({"volume 0.7"}));
}

TEST_F(MusicLibraryTest, ALongListScrollsInItsFrame) {
  // Twelve rows are all built, but the frame around them stops at a height of 220 and leaves the
  // rest to scrolling.
  show([](FakeMusicPort& p) {
    for (int i = 0; i < 12; ++i) {
      p.tracks << trackOf(QString::number(i), QStringLiteral("Track %1").arg(i), 90, i % 2 == 0);
    }
  });
  EXPECT_EQ(section->rows().size(), 12);
  EXPECT_EQ(section->trackFrame().height(), 220);
}

}  // namespace
}  // namespace nolvex
