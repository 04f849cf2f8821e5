// The voice note section: recording to the voice folder, the row's faces, playback events,
// messages, and a recording that outlives its section.

#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

#include "core/cells/Container.h"
#include "core/motion/MotionCells.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/UndoManager.h"
#include "state/voice/VoiceFiles.h"
#include "support/AppFixture.h"
#include "support/FakeAudio.h"
#include "utils/voice/VoiceDuration.h"
#include "widgets/common/SnackBar.h"
#include "widgets/common/SnackBarHost.h"
#include "widgets/common/TooltipFilter.h"
#include "widgets/inspector/InspectorPanel.h"
#include "widgets/inspector/Lockable.h"
#include "widgets/inspector/RecordingDot.h"
#include "widgets/inspector/RoundIconButton.h"
#include "widgets/inspector/VoiceNoteSection.h"
#include "widgets/inspector/VoiceProgressBar.h"

namespace nolvex {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using std::chrono::seconds;

// Whole seconds are cut, not rounded: 59,999,999 microseconds gives 0:59. Minutes run on past the
// hour, so 3725 seconds is 62 * 60 + 5 and reads 62:05.
TEST(VoiceDurationTest, MinutesAreNeitherPaddedNorCappedAndSecondsAreCut) {
  const std::vector<std::pair<microseconds, QString>> cases = {
      {microseconds(0), "0:00"}, {microseconds(5'900'000), "0:05"},
      {seconds(61), "1:01"},     {seconds(3600), "60:00"},
      {seconds(3725), "62:05"},  {microseconds(59'999'999), "0:59"},
  };
  for (const auto& [duration, text] : cases) EXPECT_EQ(fmt(duration), text) << text.toStdString();
}

class VoiceNoteSectionTest : public testing::AppFixture {
 protected:
  // The fakes go into the container before a test body runs, so a section built later from that
  // container records and plays through them.
  VoiceNoteSectionTest() : fakes(testing::installFakeAudio(container())) {}

  TaskRepository& repo() { return *container().read(taskRepositoryProvider); }
  // Reads the task afresh and returns a copy, so a TaskBlock taken earlier in a test does not
  // follow later changes. The id must exist, as the result is dereferenced unchecked.
  TaskBlock stored(const QString& id) { return *repo().tasks().getBlock(id).value(); }
  QString voiceDir() const { return QDir(supportFolder()).filePath("voice"); }
  QString snackMessage(QWidget* from) { return windowSnackBar(container(), from).message(); }

  TaskBlock task(const QString& title) {
    const QDateTime at(QDate(2025, 6, 10), QTime(14, 0));
    auto created = repo().tasks().createBlock(at, at.addSecs(3600), {.title = title});
    EXPECT_TRUE(created);
    return stored(created->id);
  }

  // Shows the panel, lets queued events run and then rebuilds it, so that the children a test
  // looks up belong to a finished build. Call it only after the task's stored fields are set up.
  std::unique_ptr<InspectorPanel> panel(const QString& id) {
    auto made = std::make_unique<InspectorPanel>(container(), id, nullptr, nullptr);
    made->resize(420, 700);
    made->show();
    testing::drainEvents();
    made->rebuild();
    return made;
  }

  // Gives null when the panel holds no section, which is why some callers assert on the result
  // before using it.
  static VoiceNoteSection* sectionIn(QWidget& panel) {
    return panel.findChild<VoiceNoteSection*>();
  }

  // A section of its own in a shown window, its changes collected.
  std::unique_ptr<QWidget> standalone(const QString& owner, std::optional<QString> path,
                                      std::vector<std::optional<QString>>* changes) {
    auto window = std::make_unique<QWidget>();
    window->resize(400, 200);
    // The window is the section's parent and so deletes it; callers find it again with findChild.
    // The callback keeps the raw changes pointer, so the vector must outlive the window. Tests
    // declare the vector first for that reason.
    new VoiceNoteSection(
        container(), owner, std::move(path),
        [changes](const std::optional<QString>& p) { changes->push_back(p); }, window.get());
    window->show();
    return window;
  }

  // Makes a note that exists on disk. The folder is created first because opening a file for
  // writing does not create its parent. The content is not real audio, which is enough while the
  // player is a fake.
  QString noteFile(const QString& name) {
    QDir().mkpath(voiceDir());
    const QString path = QDir(voiceDir()).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("audio");
    file.close();
    return path;
  }

  // Shared by all sections in a test: the recorder logs each start and stop, and the players keep
  // one log each, through which a test also sends playback events.
  testing::FakeAudio fakes;
};

TEST(VoiceFilesTest, NamesAreOwnerAndMillisecondsInTheVoiceFolderWhichIsMadeWhenMissing) {
  QTemporaryDir root;
  const RootedAppFolders folders(root.path());
  const QDateTime at = QDateTime::fromMSecsSinceEpoch(1'700'000'000'123);
  const QString voice = QDir(*folders.applicationSupport()).filePath("voice");
  // The folder must be absent here, or its existence after the call below would prove nothing.
  ASSERT_FALSE(QFileInfo::exists(voice));
  const auto note = newVoiceNotePath(folders, "abc", at);
  ASSERT_TRUE(note) << note.error().toStdString();
  EXPECT_EQ(*note, QDir(voice).filePath("abc_1700000000123.m4a"));
  EXPECT_TRUE(QFileInfo(voice).isDir());
  const auto capture = newVoiceCapturePath(folders, at);
  ASSERT_TRUE(capture);
  // canonicalFilePath gives an empty string for a missing path, so this comparison depends on the
  // folder having been made by the call above.
  EXPECT_EQ(QFileInfo(*capture).absolutePath(), QFileInfo(voice).canonicalFilePath());
  EXPECT_TRUE(
      QRegularExpression(R"(^capture_\d+\.m4a$)").match(QFileInfo(*capture).fileName()).hasMatch());
}

TEST(VoiceFilesTest, OwnerIdsFromOutsideAreReducedToSafeCharactersAndStayInTheFolder) {
  QTemporaryDir root;
  const RootedAppFolders folders(root.path());
  const QString voice =
      QFileInfo(QDir(*folders.applicationSupport()).filePath("voice")).absoluteFilePath();
  // The list covers parent steps, an absolute path, a backslash with a colon and a space, bare
  // dots and a null id. Each must still yield a path directly inside the voice folder.
  for (const QString& owner :
       {QStringLiteral("../x"), QStringLiteral("../../x"), QStringLiteral("/etc/passwd"),
        QStringLiteral("a b\\c:d"), QStringLiteral(".."), QString()}) {
    const auto path = newVoiceNotePath(folders, owner, QDateTime::fromMSecsSinceEpoch(5));
    ASSERT_TRUE(path) << owner.toStdString();
    EXPECT_EQ(QFileInfo(*path).absolutePath(), QFileInfo(voice).canonicalFilePath())
        << owner.toStdString();
  }
  // Each character outside the allowed set becomes one underscore: two dots and a slash give
  // three, and the x stays. Letters, digits, hyphens and underscores pass unchanged, so a UUID
  // keeps its form in the file name.
  EXPECT_EQ(fileSafeOwnerId("../x"), "___x");
  const QString uuid = QStringLiteral("3f2b8c1e-9d4a-4c1b-8e2f-0a1b2c3d4e5f");
  EXPECT_EQ(fileSafeOwnerId(uuid), uuid);
  EXPECT_EQ(fileSafeOwnerId("block_7-A"), "block_7-A");
}

TEST_F(VoiceNoteSectionTest, RecordingRunsWithItsSettingsTicksAndIsStoredOnTheTask) {
  const TaskBlock row = task("Call the bank");
  auto shown = panel(row.id);
  VoiceNoteSection* section = sectionIn(*shown);
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(section->recordButton()->look().tooltip, "Record a voice note");
  EXPECT_EQ(Tooltips::waitOf(section->recordButton()), 400);
  EXPECT_FALSE(section->playButton()->isVisibleTo(section));
  const QList<Lockable*> locks = shown->findChildren<Lockable*>();
  // A Lockable counts only if this very section sits somewhere below its child, so a lock around
  // some other part of the panel does not satisfy the check.
  EXPECT_TRUE(std::any_of(locks.begin(), locks.end(),
                          [section](Lockable* lock) {
                            return lock->child()->findChild<VoiceNoteSection*>() == section;
                          }))
      << "behind the lock like the other utilities";

  QTest::mouseClick(section->recordButton(), Qt::LeftButton);
  // This has to be an ASSERT, since the lines below index the first entry.
  ASSERT_EQ(fakes.recorder->starts.size(), 1u);
  const RecordingSettings& settings = fakes.recorder->starts[0].settings;
  EXPECT_EQ(settings.encoding, AudioEncoding::aacLc);
  EXPECT_EQ(settings.bitRate, 128'000);
  EXPECT_EQ(settings.sampleRate, 44'100);
  EXPECT_EQ(settings.channels, 2);
  EXPECT_FALSE(settings.autoGain);
  EXPECT_FALSE(settings.echoCancellation);
  EXPECT_FALSE(settings.noiseSuppression);
  // Held as a copy, because the recorder's list gains a second entry later in the test while this
  // path is still needed. The name is the task id, an underscore and the test clock's
  // milliseconds.
  const QString first = fakes.recorder->starts[0].path;
  EXPECT_EQ(first, QDir(QFileInfo(voiceDir()).canonicalFilePath())
                       .filePath(QStringLiteral("%1_%2.m4a")
                                     .arg(row.id)
                                     .arg(testing::defaultTestNow().toMSecsSinceEpoch())));
  EXPECT_TRUE(section->isRecording());
  EXPECT_TRUE(section->ticker()->isActive());
  EXPECT_EQ(section->ticker()->interval(), 1000);

  // The elapsed time is measured from the test clock, not by counting ticks: one tick after seven
  // seconds already reads 0:07. tick() is called by hand, so the test need not wait for the real
  // one-second timer.
  clock().advanceSeconds(7);
  section->tick();
  EXPECT_EQ(section->recordingLabel()->text(), "Recording  0:07");
  EXPECT_EQ(section->hintLabel()->text(), "tap stop when you're done");
  EXPECT_TRUE(section->recordingLabel()->isVisibleTo(section));
  EXPECT_TRUE(section->recordingDot()->isVisibleTo(section));
  EXPECT_EQ(section->recordButton()->look().tooltip, "Stop recording");
  EXPECT_TRUE(section->recordButton()->look().active);

  QTest::mouseClick(section->recordButton(), Qt::LeftButton);
  EXPECT_FALSE(section->isRecording());
  EXPECT_FALSE(section->ticker()->isActive());
  // The task is given the path the recorder was started with, and only once the recording has been
  // stopped.
  EXPECT_EQ(stored(row.id).voiceNotePath, first);
  EXPECT_EQ(container().read(undoManagerProvider).state().undoLabel, "Update voice note");

  // The panel's next build hands the new path back.
  testing::drainEvents();
  shown->rebuild();
  // The rebuild may replace the panel's children, so the section is looked up again instead of
  // reusing the old pointer.
  section = sectionIn(*shown);
  EXPECT_EQ(section->recordButton()->look().tooltip, "Record over this note");

  // The task id is the same for both recordings, so only the time keeps their names apart. Moving
  // the clock on by 60 seconds adds 60,000 to the number in the second name.
  clock().advanceSeconds(60);
  // The first toggle starts and the second stops. The fake answers a stop straight away unless
  // holdStops is set, so the new path is stored by the time the second call returns.
  section->toggleRecord();
  section->toggleRecord();
  ASSERT_EQ(fakes.recorder->starts.size(), 2u);
  const QString second = fakes.recorder->starts[1].path;
  EXPECT_NE(second, first);
  // The earlier file has to survive a recording made over it, because undo below points the task
  // back to it.
  EXPECT_TRUE(QFile::exists(first));
  EXPECT_EQ(stored(row.id).voiceNotePath, second);

  // One step per finished recording.
  ASSERT_TRUE(container().read(undoManagerProvider).undo());
  // The undo steps walk back from the second path to the first, and then to no note at all.
  EXPECT_EQ(stored(row.id).voiceNotePath, first);
  ASSERT_TRUE(container().read(undoManagerProvider).undo());
  EXPECT_EQ(stored(row.id).voiceNotePath, std::nullopt);
}

TEST_F(VoiceNoteSectionTest, ARecorderAnsweringNoPathResetsTheRowAndTellsTheOwnerNothing) {
  std::vector<std::optional<QString>> changes;
  auto window = standalone("abc", std::nullopt, &changes);
  auto* section = window->findChild<VoiceNoteSection*>();
  // Set before recording begins, so that when the second toggle stops the recorder, there is no
  // path to hand on.
  fakes.recorder->answerNoPath = true;
  section->toggleRecord();
  section->toggleRecord();
  EXPECT_FALSE(section->isRecording());
  // The list must be empty, not hold a nullopt: a nullopt entry is how the section reports a
  // deletion, and would clear a note the owner already had.
  EXPECT_TRUE(changes.empty());
}

TEST_F(VoiceNoteSectionTest, ANoteShowsItsLengthPositionAndDateAndFollowsThePlayer) {
  const QString path = noteFile("abc_1.m4a");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  // The "recorded" text is taken from the file's modification time, so it is fixed here before the
  // section is built. setFileTime works only on an open file.
  ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2025, 3, 4), QTime(9, 15)),
                               QFileDevice::FileModificationTime));
  file.close();
  std::vector<std::optional<QString>> changes;
  auto window = standalone("abc", path, &changes);
  auto* section = window->findChild<VoiceNoteSection*>();
  // An existing note makes the section create its player while it is being built, so a log is
  // already there to fetch.
  testing::FakePlayerLog& player = fakes.players->last();
  ASSERT_FALSE(player.sources.empty()) << "the length is asked for when the section is made";
  EXPECT_EQ(player.sources.back().path, path);

  EXPECT_EQ(section->recordButton()->look().tooltip, "Record over this note");
  EXPECT_EQ(section->playButton()->look().tooltip, "Play");
  EXPECT_FALSE(section->rewindButton()->isVisibleTo(section));
  EXPECT_TRUE(section->deleteButton()->isVisibleTo(section));
  EXPECT_EQ(section->deleteButton()->look().tooltip, "Delete this voice note");
  EXPECT_EQ(section->lengthLabel()->text(), "Voice note");
  EXPECT_EQ(section->recordedLabel()->text(), "recorded Mar 4 at 09:15");
  EXPECT_FALSE(section->progressBar()->isVisibleTo(section));

  // The player reports its length in milliseconds. Until this event comes, the row has no total to
  // show, so it reads "Voice note" and hides the bar.
  player.duration(5'000);
  EXPECT_EQ(section->lengthLabel()->text(), "0:00 / 0:05");
  EXPECT_TRUE(section->progressBar()->isVisibleTo(section));

  QTest::mouseClick(section->playButton(), Qt::LeftButton);
  EXPECT_EQ(player.plays, 1);
  EXPECT_EQ(player.sources.back().path, path);
  player.state(PlayerState::Playing);
  EXPECT_EQ(section->playButton()->look().tooltip, "Pause");
  EXPECT_TRUE(section->playButton()->look().active);
  EXPECT_TRUE(section->rewindButton()->isVisibleTo(section));
  player.position(2'000);
  EXPECT_EQ(section->lengthLabel()->text(), "0:02 / 0:05");
  // The fraction is position over length: 2000 / 5000 = 0.4.
  EXPECT_DOUBLE_EQ(section->progressBar()->fraction(), 0.4);

  QTest::mouseClick(section->playButton(), Qt::LeftButton);
  EXPECT_EQ(player.pauses, 1);
  player.state(PlayerState::Paused);
  EXPECT_EQ(section->playButton()->look().tooltip, "Play");
  EXPECT_TRUE(section->rewindButton()->isVisibleTo(section)) << "away from the start";
  QTest::mouseClick(section->rewindButton(), Qt::LeftButton);
  EXPECT_EQ(player.stops, 1);
  // Rewind shows while playing or while away from the start. Stopping ends both conditions, so the
  // button goes.
  EXPECT_FALSE(section->rewindButton()->isVisibleTo(section));

  // The position is moved off zero first, so that the check after the end event shows a real
  // reset.
  player.position(4'000);
  player.end();
  EXPECT_EQ(section->playPositionMs(), 0);

  // A new path starts over at "Voice note" until its length comes.
  section->setNotePath(noteFile("abc_2.m4a"));
  EXPECT_EQ(section->lengthLabel()->text(), "Voice note");
  EXPECT_FALSE(section->progressBar()->isVisibleTo(section));

  QTest::mouseClick(section->deleteButton(), Qt::LeftButton);
  ASSERT_EQ(changes.size(), 1u);
  // Deleting is reported to the owner as a change to nullopt, through the same callback that
  // carries new paths.
  EXPECT_EQ(changes[0], std::nullopt);
  EXPECT_TRUE(QFile::exists(path));
}

TEST_F(VoiceNoteSectionTest, DeletingTheTasksNoteClearsItsPathAndKeepsTheFile) {
  const TaskBlock row = task("Note");
  const QString path = noteFile("kept.m4a");
  // Stored before the panel is built, so the section starts out with a note and offers its delete
  // button.
  ASSERT_TRUE(repo().fields().setVoiceNote(row.id, path));
  auto shown = panel(row.id);
  VoiceNoteSection* section = sectionIn(*shown);
  ASSERT_NE(section, nullptr);
  QTest::mouseClick(section->deleteButton(), Qt::LeftButton);
  // The section's report reaches the repository and clears the field, while the file stays on
  // disk.
  EXPECT_EQ(stored(row.id).voiceNotePath, std::nullopt);
  EXPECT_TRUE(QFile::exists(path));
}

TEST_F(VoiceNoteSectionTest, APathWhoseFileIsGoneOffersOnlyRecording) {
  std::vector<std::optional<QString>> changes;
  // Only a path is formed here and no file is written, so the section is given a note that cannot
  // be found.
  auto window = standalone("abc", QDir(voiceDir()).filePath("gone.m4a"), &changes);
  auto* section = window->findChild<VoiceNoteSection*>();
  EXPECT_FALSE(section->noteExists());
  EXPECT_EQ(section->recordButton()->look().tooltip, "Record a voice note");
  EXPECT_FALSE(section->playButton()->isVisibleTo(section));
  EXPECT_FALSE(section->deleteButton()->isVisibleTo(section));
  // Called directly because the play button is hidden. It must stop at the missing note before any
  // player is created, unlike a section with an existing note, which makes one at once.
  section->togglePlay();
  EXPECT_TRUE(fakes.players->logs.empty()) << "no note, no player";
}

// Without permission the recorder is not started at all. With it, the start is tried and its error
// picks the message: "no microphone found" has wording of its own, and other text such as "boom"
// is appended to a general sentence. In each case the row must end up as it began, with no change
// reported.
TEST_F(VoiceNoteSectionTest,
       RefusalsAndStartFailuresShowTheirMessageForFourSecondsAndChangeNothing) {
  struct Case {
    bool permitted;
    QString startError;
    QString message;
  };
  const std::vector<Case> cases = {
      {false, {}, "Nolvex needs microphone access to record a voice note."},
      {true, "no microphone found", "No microphone found — connect one to record a voice note."},
      {true, "boom", "Could not start recording — boom"},
  };
  for (const Case& c : cases) {
    std::vector<std::optional<QString>> changes;
    // A new window for each case gives it a message bar of its own, so a message from the case
    // before cannot satisfy the check.
    auto window = standalone("abc", std::nullopt, &changes);
    auto* section = window->findChild<VoiceNoteSection*>();
    fakes.recorder->permitted = c.permitted;
    fakes.recorder->startError = c.startError;
    // The recorder is shared by all cases and its log keeps growing, so the count is compared with
    // the one before: a refusal adds 0, a failed start adds 1.
    const size_t startsBefore = fakes.recorder->starts.size();
    section->toggleRecord();
    EXPECT_EQ(snackMessage(section), c.message);
    // The full time is four seconds; the bound leaves 100 ms for the code between showing the
    // message and reading it.
    EXPECT_GT(windowSnackBar(container(), section).remainingMs(), 3'900);
    EXPECT_FALSE(section->isRecording());
    EXPECT_EQ(section->recordButton()->look().tooltip, "Record a voice note");
    EXPECT_EQ(fakes.recorder->starts.size(), startsBefore + (c.permitted ? 1 : 0));
    EXPECT_TRUE(changes.empty());
  }
}

TEST_F(VoiceNoteSectionTest, ClosingTheInspectorDuringARecordingStoresItOnTheTask) {
  const TaskBlock first = task("First");
  const TaskBlock other = task("Other");
  // Holds back the recorder's answer to a stop until finishStop, so that the section can be
  // destroyed in between.
  fakes.recorder->holdStops = true;
  auto shown = panel(first.id);
  sectionIn(*shown)->toggleRecord();
  const QString path = fakes.recorder->starts.at(0).path;
  // Selecting another task builds a new panel in place of this one.
  shown = panel(other.id);
  // The assignment builds the new panel first and then destroys the old one, whose section stops
  // its recording on the way out.
  EXPECT_EQ(fakes.recorder->stops, 1);
  EXPECT_FALSE(fakes.recorder->recording);
  // The encoder finishes after the section has gone.
  fakes.recorder->finishStop();
  // The late answer must be stored under the task the recording was started for, without touching
  // the destroyed section or the task now on show.
  EXPECT_EQ(stored(first.id).voiceNotePath, path);
  EXPECT_EQ(stored(other.id).voiceNotePath, std::nullopt);
  EXPECT_EQ(container().read(undoManagerProvider).state().undoLabel, "Update voice note");
}

TEST_F(VoiceNoteSectionTest, AnOwnerIdFromPageJsonWritesItsFileInsideTheVoiceFolder) {
  std::vector<std::optional<QString>> changes;
  auto window = standalone("../x", std::nullopt, &changes);
  window->findChild<VoiceNoteSection*>()->toggleRecord();
  ASSERT_EQ(fakes.recorder->starts.size(), 1u);
  const QFileInfo written(fakes.recorder->starts[0].path);
  EXPECT_EQ(written.absolutePath(), QFileInfo(voiceDir()).canonicalFilePath());
  // "../x" becomes "___x", and the next underscore separates it from the milliseconds.
  EXPECT_TRUE(written.fileName().startsWith("___x_"));
  // With the id used as it stands, the path would climb out of the voice folder and land here, one
  // level up, as x_ and the milliseconds.
  EXPECT_FALSE(QFileInfo::exists(
      QDir(supportFolder())
          .filePath("x_" + QString::number(testing::defaultTestNow().toMSecsSinceEpoch()) +
                    ".m4a")));
}

TEST_F(VoiceNoteSectionTest, TheDotPulsesOnTheFrameTickerAndStandsStillWithMotionOff) {
  std::vector<std::optional<QString>> changes;
  auto window = standalone("abc", std::nullopt, &changes);
  auto* section = window->findChild<VoiceNoteSection*>();
  section->toggleRecord();
  RecordingDot* dot = section->recordingDot();
  ASSERT_TRUE(dot->isVisible());
  // Motion is off at this point, so the dot is visible but still, at full opacity.
  EXPECT_FALSE(dot->isPulsing());
  EXPECT_DOUBLE_EQ(dot->opacity(), 1.0);

  // The dot follows the setting while it is on show; the recording need not be restarted.
  container().set(motionEnabledProvider, true);
  EXPECT_TRUE(dot->isPulsing());
  // Opacity climbs from 0.35 to 1.0 in 900 ms and falls back in the next 900. The advances add up:
  // at 451 ms it is 0.35 + 0.65 * 451 / 900, about 0.68; at 900 ms it is 1.0; at 1800 ms it is
  // 0.35 again.
  frames().advance(milliseconds(1));
  EXPECT_NEAR(dot->opacity(), 0.35, 0.01);
  frames().advance(milliseconds(450));
  EXPECT_NEAR(dot->opacity(), 0.35 + 0.65 * 451.0 / 900.0, 0.01);
  frames().advance(milliseconds(449));
  EXPECT_NEAR(dot->opacity(), 1.0, 0.01);
  frames().advance(milliseconds(900));
  EXPECT_NEAR(dot->opacity(), 0.35, 0.01);

  // Switching motion off must restore full opacity, or the dot would stay at the faint 0.35 it has
  // just reached.
  container().set(motionEnabledProvider, false);
  EXPECT_FALSE(dot->isPulsing());
  EXPECT_DOUBLE_EQ(dot->opacity(), 1.0);
  section->toggleRecord();
  EXPECT_FALSE(dot->isPulsing());
}

}  // namespace
}  // namespace nolvex
