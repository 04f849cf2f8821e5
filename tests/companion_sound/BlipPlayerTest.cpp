/*
 * Tests the typing blip and the two-note alert chime, from the bundled WAV file to the volumes
 * handed to the player. typing() plays at once. notify() plays its first note at once and leaves
 * the second to a held timer, so a test sees that note after it fires the timer itself. The first
 * group follows the copy of the file in the support folder, the next the level and the switches,
 * and the last the alerts of NotificationService that set off the chime.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>

#include "companion_sound/CompanionSoundFixture.h"
#include "core/cells/Container.h"
#include "state/companion/CompanionSfx.h"
#include "state/notifications/NotificationService.h"
#include "utils/AssetBundle.h"

namespace nolvex {
namespace {

using testing::CompanionSoundFixture;

QByteArray bundledBlip() {
  return readAsset(QStringLiteral("assets/companion/sfx/blip.wav")).value_or(QByteArray());
}

// A missing file and an empty one both give an empty array, so a comparison with the bundled blip
// proves something only if that blip is not empty.
QByteArray contentOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class BlipFile : public CompanionSoundFixture {
 protected:
  // The fixture finds the blip player by this same file ending, so the two must change together.
  QString copyPath() const { return supportFolder() + QStringLiteral("/sfx/v3-blip.wav"); }
  // A blip player of its own, as a new run of the program would make over the same folder.
  std::unique_ptr<CompanionSfx> freshPlayer() {
    // Shares the fake players and the timers with the container's own player, so its player is
    // logged in the same list.
    return std::make_unique<CompanionSfx>(
        [this] { return audio.players->createPlayer(); },
        [this] { return Result<QString>::success(supportFolder()); }, readAsset, timers);
  }
};

TEST_F(BlipFile, FirstPlayCopiesTheBundledBlipOnceAndPlaysIt) {
  const QByteArray blip = bundledBlip();
  ASSERT_GT(blip.size(), 44);  // a WAV header and some sound
  ASSERT_FALSE(QFileInfo::exists(supportFolder() + QStringLiteral("/sfx")));

  sfx().typing();
  EXPECT_EQ(contentOf(copyPath()), blip);
  ASSERT_NE(blipLog(), nullptr);
  EXPECT_EQ(blipLog()->sources.back().path, copyPath());
  EXPECT_FALSE(blipLog()->looping);

  // Aged by hand, so that a rewrite would show in the time stamp.
  const QDateTime aged = QDateTime::currentDateTimeUtc().addDays(-3);
  {
    QFile file(copyPath());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(aged, QFileDevice::FileModificationTime));
  }
  sfx().typing();
  freshPlayer()->typing();
  EXPECT_EQ(QFileInfo(copyPath()).lastModified().toSecsSinceEpoch(), aged.toSecsSinceEpoch());
  // blipPlays() reads the first log that used the file. The play of the fresh player is in the
  // second log, so this is 2 and not 3.
  EXPECT_EQ(blipPlays(), 2);
  EXPECT_EQ(audio.players->logs.size(), 2u);  // one player per blip player, kept
}

TEST_F(BlipFile, AnExistingCopyIsUsedAsItIs) {
  ASSERT_TRUE(QDir().mkpath(supportFolder() + QStringLiteral("/sfx")));
  {
    QFile file(copyPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("an older blip");
  }
  sfx().notify();
  EXPECT_EQ(contentOf(copyPath()), QByteArray("an older blip"));
  // The chime's second note is still waiting for its timer, so one play is counted.
  EXPECT_EQ(blipPlays(), 1);
}

TEST_F(BlipFile, AnUnwritableFolderIsSilentAndTheNextPlayTriesAgain) {
  // A file where the folder should be: the folder cannot be made.
  {
    QFile blocker(supportFolder() + QStringLiteral("/sfx"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  }
  sfx().typing();
  sfx().notify();
  EXPECT_EQ(blipPlays(), 0);
  // The failure is not remembered: once the blocker is gone, the same player makes the folder and
  // the copy on its next play.
  EXPECT_FALSE(sfx().blipFile().has_value());

  ASSERT_TRUE(QFile::remove(supportFolder() + QStringLiteral("/sfx")));
  sfx().typing();
  EXPECT_EQ(contentOf(copyPath()), bundledBlip());
  EXPECT_EQ(blipPlays(), 1);
}

TEST_F(BlipFile, ACopyCutShortLeavesNoFileThatWouldSilenceTheBlip) {
  // The disk fills up halfway through the copy.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit previous{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
  rlimit small = previous;
  // Only the soft limit is lowered, because a process without privileges could not raise a lowered
  // hard limit again. The blip has to be larger than 1024 bytes for the copy to fail.
  small.rlim_cur = 1024;
  // A write past this limit raises SIGXFSZ, which ends the process by default. With the signal
  // ignored, the write fails with an error instead, much as on a full disk.
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  sfx().typing();
  // The limit holds for the whole process, so it is lifted before the checks and the second copy
  // write anything.
  setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_EQ(blipPlays(), 0);
  EXPECT_FALSE(QFileInfo::exists(copyPath()));
  // No partial or temporary file may stay either. An existing copy is used as it is, so a cut one
  // would be played from then on.
  EXPECT_TRUE(QDir(supportFolder() + QStringLiteral("/sfx")).entryList(QDir::Files).isEmpty());

  sfx().typing();
  EXPECT_EQ(contentOf(copyPath()), bundledBlip());
  EXPECT_EQ(blipPlays(), 1);
}

using BlipLevels = CompanionSoundFixture;

TEST_F(BlipLevels, TypingAndBothChimeNotesFollowTheLevel) {
  struct Row {
    double level;
    std::vector<double> typingThenChime;  // empty: silent
  };
  const Row rows[] = {
      {0.55, {0.066, 0.154, 0.1232}},
      {2.0, {0.24, 0.56, 0.448}},
      {10.0, {1.0, 1.0, 1.0}},
      {0.0, {}},
      {-1.0, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.level);
    // The log keeps growing over the rows, so each row looks only at what it added.
    const size_t before = blipVolumes().size();
    sfx().setLevel(row.level);
    sfx().typing();
    sfx().notify();
    // The chime's second note waits for its 110 ms timer.
    EXPECT_EQ(blipVolumes().size() - before, row.typingThenChime.empty() ? 0u : 2u);
    // The second note is scheduled even when the level makes it silent. Firing it below also
    // leaves no timer behind for the next row's count.
    ASSERT_EQ(timers->live().size(), 1u);
    EXPECT_EQ(timers->live().front()->delay, CompanionSfx::kChimeGap);
    timers->fireNext();
    const std::vector<double> volumes = blipVolumes();
    ASSERT_EQ(volumes.size(), before + row.typingThenChime.size());
    for (size_t i = 0; i < row.typingThenChime.size(); ++i) {
      EXPECT_NEAR(volumes[before + i], row.typingThenChime[i], 1e-9);
    }
  }
}

TEST_F(BlipLevels, SwitchesSilenceTheirOwnSoundOnly) {
  sfx().setTypingEnabled(false);
  sfx().typing();
  EXPECT_EQ(blipPlays(), 0);
  sfx().notify();
  timers->fireNext();
  EXPECT_EQ(blipPlays(), 2);

  sfx().setTypingEnabled(true);
  sfx().setNotifyEnabled(false);
  sfx().notify();
  // With the switch off no second note is scheduled, so turning it on within the gap could not let
  // half a chime through.
  EXPECT_TRUE(timers->live().empty());
  sfx().typing();
  EXPECT_EQ(blipPlays(), 3);
}

class AlertChime : public CompanionSoundFixture {
 protected:
  NotificationService& service() { return container().read(notificationServiceProvider); }
  // Fires every held timer, snoozes included, and goes on with those that a fired timer adds.
  void finishChimes() {
    while (timers->fireNext()) {
    }
  }
};

TEST_F(AlertChime, EveryAlertShownPlaysTheTwoNotesOnce) {
  service().showTest();
  service().announce(QStringLiteral("Nudge"), QStringLiteral("Stretch"), true);
  EXPECT_EQ(blipPlays(), 2);  // the second notes wait for their timers
  // The test alert, snoozed, comes back after its snooze and chimes again.
  service().snooze(service().alerts().front());
  finishChimes();
  // Two first notes, then the two second notes, then the full chime of the alert that comes back.
  const std::vector<double> expected{0.154, 0.154, 0.1232, 0.1232, 0.154, 0.1232};
  const std::vector<double> volumes = blipVolumes();
  ASSERT_EQ(volumes.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(volumes[i], expected[i], 1e-9);
  EXPECT_EQ(service().alerts().size(), 2);
}

TEST_F(AlertChime, SnoozingTheAlertAsListedBringsItBackWhole) {
  service().showTest();
  // The very entry of the list, which the snooze itself removes from it.
  service().snooze(service().alerts().front());
  EXPECT_TRUE(service().alerts().isEmpty());
  // This fires the snooze timer as well, which brings the alert back.
  finishChimes();
  ASSERT_EQ(service().alerts().size(), 1);
  EXPECT_EQ(service().alerts().front().title, QStringLiteral("Nolvex notifications are on"));
  EXPECT_EQ(service().alerts().front().body,
            QStringLiteral("This is what a reminder will look like."));
}

TEST_F(AlertChime, NoChimeWithTheSwitchOffOrWithoutAnAlert) {
  sfx().setNotifyEnabled(false);
  service().showTest();
  // The switch mutes the chime but does not hide the alert.
  finishChimes();
  EXPECT_EQ(blipPlays(), 0);
  EXPECT_EQ(service().alerts().size(), 1);

  // An announcement that is not allowed shows nothing and so chimes nothing.
  sfx().setNotifyEnabled(true);
  service().announce(QStringLiteral("Nudge"), QStringLiteral("Stretch"), false);
  finishChimes();
  EXPECT_EQ(blipPlays(), 0);
}

}  // namespace
}  // namespace nolvex
