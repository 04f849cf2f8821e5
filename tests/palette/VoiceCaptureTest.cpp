// The voice capture sheet with a fake recorder and a scripted recogniser: its faces, the task it
// makes, and what every way of leaving it does to the clip and the microphone.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "PaletteFixture.h"
#include "core/motion/MotionCells.h"
#include "data/AppDatabase.h"
#include "data/DatabaseProvider.h"
#include "models/timeline/Instant.h"
#include "state/repository/TaskStore.h"
#include "state/repository/TaskTrashStore.h"
#include "state/repository/UndoManager.h"
#include "state/shell/Selection.h"
#include "state/timeline/TimelineViewportNotifier.h"
#include "support/FakeAudio.h"
#include "support/FakeSpeechRecognition.h"
#include "widgets/palette/CommandPalette.h"
#include "widgets/palette/PaletteFooter.h"
#include "widgets/palette/PaletteOpeners.h"
#include "widgets/palette/VoiceCapture.h"
#include "widgets/palette/VoicePulse.h"

namespace nolvex {
namespace {

// Sets up the fake recorder and recogniser before any sheet opens, and stands in for the passing
// of time. A recording is driven by opening the sheet, feeding words through speech, moving the
// clock with elapse() and then stopping; draining events completes the start and the save.
class VoiceCaptureTest : public testing::PaletteFixture {
 protected:
  VoiceCaptureTest()
      : speech(std::make_shared<testing::FakeSpeechRecognition>()),
        fakes(testing::installFakeAudio(container(), speech)) {}

  // Opens the sheet and lets it start.
  VoiceCapture* open() {
    showVoiceCapture(container(), &window(), [this] { ++closings; });
    VoiceCapture* capture = sheet<VoiceCapture>();
    testing::drainEvents();
    return capture;
  }
  // Moves the clock and ticks once by hand, so no test waits for the real timer. The elapsed time
  // must come from the clock, since a single tick has to account for any number of seconds.
  void elapse(VoiceCapture* capture, int seconds) {
    clock().advanceSeconds(seconds);
    capture->tick();
  }
  // Answers nothing when there are no tasks and also when there are several, so a test using it
  // checks the count as well.
  std::optional<TaskBlock> onlyTask() {
    const TaskBlocks all = repo().tasks().getAllBlocks().value();
    if (all.size() != 1) return std::nullopt;
    return all.front();
  }
  static QDateTime tomorrowAt(int hour, int minute = 0) {
    return QDateTime(QDate(2025, 6, 11), QTime(hour, minute));
  }
  QDateTime viewCentre() {
    return toLocalDateTime(container().read(timelineViewportProvider).state().centerTime());
  }
  // Records, hears the words and stops after three seconds; answers the new task.
  std::optional<TaskBlock> speak(const QString& words) {
    VoiceCapture* capture = open();
    speech->hear(words);
    elapse(capture, 3);
    capture->stopButton()->click();
    testing::drainEvents();
    const TaskBlocks all = repo().tasks().getAllBlocks().value();
    for (const TaskBlock& task : all) {
      // The recorded task is recognised by its clip, which skips tasks made with createTask. An
      // earlier task with a clip would be returned by mistake, so such a task has to be deleted
      // before calling this.
      if (task.voiceNotePath) return task;
    }
    return std::nullopt;
  }

  // Must stay declared before fakes: members are initialised in declaration order, and
  // installFakeAudio() receives this pointer in the constructor.
  std::shared_ptr<testing::FakeSpeechRecognition> speech;
  testing::FakeAudio fakes;
  int closings = 0;
};

TEST_F(VoiceCaptureTest, WithoutPermissionItCannotRecordAndOnlyDiscardWorks) {
  // Set before opening, because the sheet asks for permission while it starts.
  fakes.recorder->permitted = false;
  VoiceCapture* capture = open();
  EXPECT_EQ(capture->titleLabel()->text(), "Can't record");
  EXPECT_EQ(capture->statusText(), "Nolvex needs microphone access to record.");
  EXPECT_FALSE(capture->elapsedLabel()->isVisible());
  EXPECT_FALSE(capture->stopButton()->isEnabled());
  EXPECT_TRUE(capture->discardButton()->isEnabled());
  // Refused permission means that the recorder is never asked to start, so there is no clip to
  // clean up.
  EXPECT_TRUE(fakes.recorder->starts.empty());
  capture->discardButton()->click();
  testing::drainEvents();
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_EQ(closings, 1);
}

TEST_F(VoiceCaptureTest, AStartThatFailsSaysWhy) {
  // Permission is granted here and the recorder itself fails. The sheet shows the same title as
  // for missing permission, and the status line carries the recorder's own message.
  fakes.recorder->startError = "boom";
  VoiceCapture* capture = open();
  EXPECT_EQ(capture->titleLabel()->text(), "Can't record");
  EXPECT_EQ(capture->statusText(), "Could not start recording — boom");
  EXPECT_FALSE(capture->stopButton()->isEnabled());
  EXPECT_FALSE(capture->pulse()->isActive());
}

TEST_F(VoiceCaptureTest, ItStartsAfterTheFirstFrameThenListensAndCountsTheSeconds) {
  // Opened directly and not through open(), which would drain events and skip the starting face
  // checked here.
  showVoiceCapture(container(), &window());
  VoiceCapture* capture = sheet<VoiceCapture>();
  EXPECT_EQ(capture->titleLabel()->text(), "Starting…");
  EXPECT_EQ(capture->footer()->text(), VoiceCapture::kFooterWithoutSpeech);
  EXPECT_TRUE(fakes.recorder->starts.empty());
  EXPECT_FALSE(capture->stopButton()->isEnabled());
  testing::drainEvents();

  ASSERT_EQ(fakes.recorder->starts.size(), 1u);
  const auto& started = fakes.recorder->starts[0];
  EXPECT_EQ(started.settings, RecordingSettings{});
  // The clip is named after the clock's time in milliseconds, which the fixture keeps fixed, so
  // the name can be predicted.
  EXPECT_EQ(QFileInfo(started.path).fileName(),
            QStringLiteral("capture_%1.m4a").arg(testing::defaultTestNow().toMSecsSinceEpoch()));
  // canonicalFilePath() is empty for a path that does not exist, so this also requires the voice
  // folder to have been created.
  EXPECT_EQ(QFileInfo(started.path).absolutePath(),
            QFileInfo(QDir(supportFolder()).filePath("voice")).canonicalFilePath());
  EXPECT_EQ(capture->titleLabel()->text(), "Listening");
  EXPECT_EQ(capture->statusText(), "Say what you need to do, then stop.");
  EXPECT_EQ(capture->elapsedLabel()->text(), "0:00");
  EXPECT_EQ(capture->footer()->text(), VoiceCapture::kFooterWithSpeech);
  EXPECT_TRUE(capture->stopButton()->isEnabled());
  EXPECT_TRUE(capture->pulse()->isActive());
  EXPECT_TRUE(speech->listening);
  EXPECT_EQ(capture->ticker()->interval(), 1000);

  elapse(capture, 1);
  EXPECT_EQ(capture->elapsedLabel()->text(), "0:01");
  // One tick after 64 more seconds must show 1 + 64 = 65 seconds as 1:05, which a counter of ticks
  // would miss.
  elapse(capture, 64);
  EXPECT_EQ(capture->elapsedLabel()->text(), "1:05");
  // Words heard take the place of the prompt in the status line while recording goes on.
  speech->hear("buy milk");
  EXPECT_EQ(capture->statusText(), "buy milk");
  EXPECT_EQ(capture->transcript(), "buy milk");
}

TEST_F(VoiceCaptureTest, StoppingBeforeTheFirstTickMakesNoTaskAndDeletesTheClip) {
  VoiceCapture* capture = open();
  // Copied before stopping, because the sheet that owns the path closes when the stop is handled.
  const QString clip = *capture->clipPath();
  ASSERT_TRUE(QFile::exists(clip));
  // No time has passed since the start, so the recording counts as empty: no task, no clip and no
  // error, and the sheet simply closes.
  capture->stopButton()->click();
  testing::drainEvents();
  EXPECT_TRUE(repo().tasks().getAllBlocks().value().empty());
  EXPECT_FALSE(QFile::exists(clip));
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_FALSE(speech->listening);
}

TEST_F(VoiceCaptureTest, ASpokenDateAndTimeScheduleTheTaskWithTheClipAttached) {
  // Holds the recorder's stop open until finishStop(), which keeps the sheet in its saving state
  // long enough to look at it.
  fakes.recorder->holdStops = true;
  VoiceCapture* capture = open();
  const QString clip = *capture->clipPath();
  speech->hear("call mom tomorrow at 5pm");
  elapse(capture, 4);
  capture->stopButton()->click();
  EXPECT_EQ(capture->titleLabel()->text(), "Saving…");
  EXPECT_FALSE(capture->stopButton()->isEnabled());
  // Called directly because the button is already disabled; the saving state itself has to turn
  // the second stop away.
  capture->stopAndSave();
  EXPECT_EQ(fakes.recorder->stops, 1) << "a second press while saving does nothing";
  fakes.recorder->finishStop();
  testing::drainEvents();

  const auto task = onlyTask();
  ASSERT_TRUE(task);
  // The words read as date and time are taken out of the title, and its first letter is raised. No
  // length was spoken, so the task lasts an hour, from 17:00 to 18:00.
  EXPECT_EQ(task->title, "Call mom");
  EXPECT_EQ(task->start, tomorrowAt(17));
  EXPECT_EQ(task->end, tomorrowAt(18));
  EXPECT_EQ(task->voiceNotePath, clip);
  EXPECT_TRUE(QFile::exists(clip));
  // The clip is attached in a step of its own after the task is created, so that step is the
  // latest one to undo.
  EXPECT_EQ(container().read(undoManagerProvider).state().undoLabel, "Update voice note");
  EXPECT_EQ(container().read(selectionProvider).state().soleId(), task->id);
  // The view centres 15 minutes after the start, 17:15 here, and not on the task's midpoint as
  // quick capture does.
  EXPECT_EQ(viewCentre(), tomorrowAt(17, 15));
  EXPECT_EQ(overlay(), nullptr);
}

TEST_F(VoiceCaptureTest, WithoutWordsTheTaskIsTheNextNumberedVoiceTaskAtTheNextHalfHour) {
  speech->recognises = false;
  VoiceCapture* capture = open();
  EXPECT_EQ(capture->footer()->text(), VoiceCapture::kFooterWithoutSpeech);
  EXPECT_EQ(speech->listens, 0);
  // Some time has to pass, since stopping at zero seconds would discard the recording and make no
  // task.
  elapse(capture, 2);
  capture->stopAndSave();
  testing::drainEvents();
  auto task = onlyTask();
  ASSERT_TRUE(task);
  EXPECT_EQ(task->title, "Voice task 1");
  // With no words there is no date or time to read, so the start falls back to 10:30 on the
  // fixture's day and the length to an hour.
  EXPECT_EQ(task->start, QDateTime(QDate(2025, 6, 10), QTime(10, 30)));
  EXPECT_EQ(task->end, QDateTime(QDate(2025, 6, 10), QTime(11, 30)));

  // The first voice task has to go: it would be the first one with a clip that speak() finds, and
  // it would also take part in the numbering.
  ASSERT_TRUE(repo().trash().deleteBlock(task->id));
  createTask("Voice Task 3", tomorrowAt(8));
  createTask("voice task 1", tomorrowAt(9));
  // Silence from a recogniser that works counts the same.
  speech->recognises = true;
  task = speak(QString());
  ASSERT_TRUE(task);
  // The number follows the highest one in use, whatever the capitals: with 3 and 1 taken it is 4,
  // and the gap at 2 is not filled.
  EXPECT_EQ(task->title, "Voice task 4");
}

TEST_F(VoiceCaptureTest, ALongTranscriptIsCutToATitleEndingInAnEllipsis) {
  const QString words = QStringLiteral(
      "remember to write the long quarterly report about the garden project and send it around");
  // Guards the test's own input: shorter words might fit the title and never be cut.
  ASSERT_GT(words.size(), 80);
  const auto task = speak(words);
  ASSERT_TRUE(task);
  // The limit counts the ellipsis, which is a single character, so at most 60 characters come from
  // the transcript.
  EXPECT_LE(task->title.size(), 61);
  EXPECT_TRUE(task->title.endsWith(QStringLiteral("…")));
  EXPECT_TRUE(task->title.startsWith("Remember to write"));
}

TEST_F(VoiceCaptureTest, ASaveFailingAfterTheTaskWasMadeSaysSoAndKeepsTheTask) {
  // The trigger refuses only updates of the clip column. Inserting the task still works, so the
  // save fails exactly between its two steps.
  ASSERT_TRUE(container()
                  .read(databaseProvider)
                  ->execute("CREATE TRIGGER \"refuse_voice\" BEFORE UPDATE OF \"voice_note_path\" "
                            "ON \"task_blocks\" "
                            "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
  VoiceCapture* capture = open();
  speech->hear("water plants");
  elapse(capture, 2);
  capture->stopAndSave();
  testing::drainEvents();
  ASSERT_NE(overlay(), nullptr);
  EXPECT_EQ(capture->titleLabel()->text(), "Can't record");
  EXPECT_TRUE(capture->statusText().startsWith("Could not save that clip — "))
      << capture->statusText().toStdString();
  EXPECT_TRUE(capture->statusText().contains("disk full"));
  // The failure must end both saving and recording. Stopping stays disabled, as there is no longer
  // a recording to stop.
  EXPECT_FALSE(capture->isSaving());
  EXPECT_FALSE(capture->isRecording());
  EXPECT_FALSE(capture->stopButton()->isEnabled());
  // The task made before the failure is kept, with its title from the words, so what was said is
  // not lost along with the clip.
  const auto task = onlyTask();
  ASSERT_TRUE(task);
  EXPECT_EQ(task->title, "Water plants");
}

TEST_F(VoiceCaptureTest, DiscardAndDismissalStopTheMicrophoneAndLeaveNoClip) {
  for (const QString& way :
       {QStringLiteral("discard"), QStringLiteral("escape"), QStringLiteral("backdrop")}) {
    // Only the backdrop round holds the recorder's stop, which covers a sheet that is gone before
    // the recorder has finished writing.
    fakes.recorder->holdStops = way == "backdrop";
    VoiceCapture* capture = open();
    const QString clip = *capture->clipPath();
    ASSERT_TRUE(speech->listening);
    if (way == "discard") {
      capture->discardButton()->click();
    } else if (way == "escape") {
      press(Qt::Key_Escape);
    } else {
      // The point lies near the overlay's left edge and low down, away from the card, so the press
      // lands on the backdrop.
      QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 790), QPointF(5, 790), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(overlay(), &click);
    }
    testing::drainEvents();
    // An encoder still flushing finishes after the sheet has gone.
    fakes.recorder->finishStop();
    EXPECT_EQ(overlay(), nullptr) << way.toStdString();
    EXPECT_FALSE(fakes.recorder->recording) << way.toStdString();
    EXPECT_FALSE(speech->listening) << way.toStdString();
    // Checked after finishStop(), so the clip must also be deleted when the recorder completes
    // late.
    EXPECT_FALSE(QFile::exists(clip)) << way.toStdString();
    EXPECT_TRUE(repo().tasks().getAllBlocks().value().empty()) << way.toStdString();
  }
  // The callback must have run exactly once for each of the three ways out.
  EXPECT_EQ(closings, 3);
}

TEST_F(VoiceCaptureTest, SpeakingATaskFromThePaletteEndsWithItScheduledAndSelected) {
  showCommandPalette(container(), &window());
  auto* palette = sheet<CommandPalette>();
  ASSERT_NE(palette, nullptr);
  palette->queryChanged("Speak a task");
  palette->runHighlighted();
  testing::drainEvents();
  VoiceCapture* capture = sheet<VoiceCapture>();
  ASSERT_NE(capture, nullptr);
  speech->hear("water plants tomorrow at 9am");
  // Two separate ticks, as the running timer would deliver them, in contrast to one long jump.
  for (int second = 0; second < 2; ++second) elapse(capture, 1);
  EXPECT_EQ(capture->elapsedLabel()->text(), "0:02");
  capture->stopButton()->click();
  testing::drainEvents();
  const auto task = onlyTask();
  ASSERT_TRUE(task);
  EXPECT_EQ(task->title, "Water plants");
  EXPECT_EQ(task->start, tomorrowAt(9));
  // The path is checked for presence before it is read, since a task made without a clip has none.
  ASSERT_TRUE(task->voiceNotePath);
  EXPECT_TRUE(QFile::exists(*task->voiceNotePath));
  EXPECT_EQ(container().read(selectionProvider).state().soleId(), task->id);
  EXPECT_EQ(viewCentre(), tomorrowAt(9, 15));
}

TEST_F(VoiceCaptureTest, ThePulseBreathesWhileRecordingAndStandsStillWithMotionOff) {
  VoiceCapture* capture = open();
  VoicePulse* pulse = capture->pulse();
  ASSERT_TRUE(pulse->isActive());
  // Active and pulsing are separate: the pulse is active because recording runs, but it does not
  // move while motion is off and rests at full size.
  EXPECT_FALSE(pulse->isPulsing());
  EXPECT_DOUBLE_EQ(pulse->scale(), 1.0);
  EXPECT_EQ(pulse->width(), 49) << "room for the largest step";

  container().set(motionEnabledProvider, true);
  ASSERT_TRUE(pulse->isPulsing());
  // The first frame only sets the starting point, so the breath begins at its smallest size, 0.92.
  frames().advance(std::chrono::milliseconds(1));
  EXPECT_NEAR(pulse->scale(), 0.92, 0.001);
  frames().advance(std::chrono::milliseconds(274));
  // Eased: a quarter of the way in time is an eighth of the way in size.
  EXPECT_NEAR(pulse->scale(), 0.92 + 0.14 * 0.125, 0.002);
  // 1 + 274 + 825 = 1100 ms, half a breath, which brings the pulse to its largest size of 1.06.
  // Another 1100 ms bring it back to 0.92.
  frames().advance(std::chrono::milliseconds(825));
  EXPECT_NEAR(pulse->scale(), 1.06, 0.001);
  frames().advance(std::chrono::milliseconds(1100));
  EXPECT_NEAR(pulse->scale(), 0.92, 0.001);

  // Switching motion off in the middle must return the pulse to 1.0 and not freeze it at the size
  // of the last frame.
  container().set(motionEnabledProvider, false);
  EXPECT_FALSE(pulse->isPulsing());
  EXPECT_DOUBLE_EQ(pulse->scale(), 1.0);
  container().set(motionEnabledProvider, true);
  elapse(capture, 2);
  fakes.recorder->holdStops = true;
  capture->stopAndSave();
  EXPECT_TRUE(pulse->isPulsing()) << "still recording until the recorder has stopped";
  // Completes the held stop so that the save is not left pending when the test ends.
  fakes.recorder->finishStop();
}

}  // namespace
}  // namespace nolvex
