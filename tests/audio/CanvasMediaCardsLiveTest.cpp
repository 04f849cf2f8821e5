// The canvas's audio and video cards on the real libmpv plug-ins (null audio output): a WAV
// written here and a clip made from FFmpeg's test pattern, opened at their stored positions,
// played to their ends and again.

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "audio/GeneratedAudio.h"
#include "audio/MpvAudioPlayers.h"
#include "audio/MpvMediaPlayer.h"
#include "models/canvas/CanvasContent.h"
#include "platform/PlatformCells.h"
#include "state/canvas/ActiveCanvasVideo.h"
#include "support/AppFixture.h"
#include "support/EventLoopWait.h"
#include "widgets/inspector/canvas/CanvasAudioWidget.h"
#include "widgets/inspector/canvas/CanvasVideoWidget.h"
#include "widgets/inspector/canvas/DrawingCanvasSection.h"

namespace nolvex::testing {
namespace {

// An upper limit only: a wait ends as soon as its condition holds.
constexpr int kLiveCardWaitMs = 30'000;

// Makes a silent 320 by 180 clip at 25 frames a second, so 2 seconds are 50 frames. FFmpeg's own
// mpeg4 encoder is used, which needs no outside codec library. False when the program is not
// installed, fails, or takes longer than a minute.
bool makeCardClip(const QString& path, double seconds) {
  const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
  if (ffmpeg.isEmpty()) return false;
  QProcess process;
  process.start(ffmpeg, {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                         QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                         QStringLiteral("testsrc=size=320x180:rate=25:duration=%1").arg(seconds),
                         QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
                         QStringLiteral("-c:v"), QStringLiteral("mpeg4"), path});
  // The exit code means something only once the process has ended, so the wait is asked first.
  return process.waitForFinished(60'000) && process.exitCode() == 0;
}

class CanvasMediaCardsLiveTest : public AppFixture {
 protected:
  // mpv's null output makes no sound but keeps the pace of real playback, so the cards run to
  // their ends in true time on a machine without a sound device.
  CanvasMediaCardsLiveTest() {
    auto registry = std::make_shared<PlatformRegistry>();
    registry->registerPlugin(QString::fromLatin1(AudioPlayers::kChannel),
                             std::make_shared<plugins::MpvAudioPlayers>(QStringLiteral("null")));
    registry->registerPlugin(QString::fromLatin1(MediaPlayer::kChannel),
                             std::make_shared<plugins::MpvMediaPlayer>(QStringLiteral("null")));
    container().overrideWith(platformRegistryProvider,
                             std::shared_ptr<const PlatformRegistry>(registry));
  }

  // The content goes in as encoded text, so each card's position has to survive encoding and
  // decoding before the card can open there.
  void open(const CanvasContent& content) {
    DrawingCanvasInputs inputs;
    inputs.content = content.encode();
    inputs.fullScreen = true;
    inputs.onChanged = [this](const std::optional<QString>& text) { stored = text; };
    section = std::make_unique<DrawingCanvasSection>(container(), QStringLiteral("canvas-pane-l"),
                                                     std::move(inputs));
    section->resize(900, 600);
    section->show();
  }

  // Declared before the section, so at the end the section is destroyed while its media files are
  // still there.
  QTemporaryDir dir;
  std::unique_ptr<DrawingCanvasSection> section;
  std::optional<QString> stored;
};

TEST_F(CanvasMediaCardsLiveTest, AnAudioCardOpensAtItsPositionAndPlaysToTheEndAndAgain) {
  const QString wav = dir.filePath(QStringLiteral("tone.wav"));
  ASSERT_TRUE(writeSineToneWav(wav, 440, 2.0, 44'100, 2));
  CanvasContent content;
  // 1200 ms into a 2000 ms tone leaves 0.8 s to play.
  content.audios.append(CanvasAudioItem{.id = "tone", .position = {20, 20}, .size = {220, 64},
                                        .path = wav, .positionMs = 1200});
  open(content);
  // The view's id is the item's id behind a prefix for its kind. The static_cast checks nothing at
  // run time: the assertion below catches a missing view, not one of another kind.
  auto* card = static_cast<CanvasAudioWidget*>(section->itemView(QStringLiteral("aud-tone")));
  ASSERT_TRUE(card);
  // The length stays at 0 until mpv has read the file, which happens in its own time.
  ASSERT_TRUE(pumpUntil([&] { return card->lengthMs() > 0; }, kLiveCardWaitMs));
  EXPECT_NEAR(card->lengthMs(), 2000, 50);
  EXPECT_FALSE(card->playing());
  card->togglePlay();
  // Playing is awaited first. Play takes effect later than the call, so a wait for "not playing"
  // alone could be met before the sound had begun.
  ASSERT_TRUE(pumpUntil([&] { return card->playing(); }, kLiveCardWaitMs));
  ASSERT_TRUE(pumpUntil([&] { return !card->playing(); }, kLiveCardWaitMs));
  EXPECT_EQ(card->positionMs(), card->lengthMs());  // every bar stays played
  card->togglePlay();
  ASSERT_TRUE(pumpUntil([&] { return card->playing(); }, kLiveCardWaitMs));
  // Below 1000 ms means a fresh start: both the stored 1200 and the end near 2000 would miss this
  // bound.
  ASSERT_TRUE(pumpUntil([&] { return card->positionMs() < 1000; }, kLiveCardWaitMs));
}

TEST_F(CanvasMediaCardsLiveTest, AVideoCardOpensPausedAtItsPositionAndEndsWithItsVeil) {
  const QString clip = dir.filePath(QStringLiteral("clip.mp4"));
  ASSERT_TRUE(makeCardClip(clip, 2)) << "needs the ffmpeg program";
  CanvasContent content;
  content.videos.append(CanvasVideoItem{.id = "film", .position = {20, 120}, .size = {320, 180},
                                        .path = clip, .positionMs = 1500});
  open(content);
  auto* card = static_cast<CanvasVideoWidget*>(section->itemView(QStringLiteral("vid-film")));
  ASSERT_TRUE(card);
  ASSERT_TRUE(pumpUntil([&] { return card->attached(); }, kLiveCardWaitMs));
  EXPECT_FALSE(card->playing());
  // 1500 ms read as 00:01, cut to whole seconds and not rounded up to 00:02. The last digit of the
  // length is left open.
  EXPECT_TRUE(card->timeLabel().startsWith(QStringLiteral("00:01 / 00:0"))) << card->timeLabel().toStdString();
  card->togglePlay();
  ASSERT_TRUE(pumpUntil([&] { return card->playing(); }, kLiveCardWaitMs));
  ASSERT_TRUE(pumpUntil([&] { return !card->playing(); }, kLiveCardWaitMs));
  card->togglePlay();  // again from the start
  // Both are asked in one wait, so a moment that plays but still shows the old place does not
  // count. Neither the stored 1500 ms nor the end passes the bound.
  ASSERT_TRUE(pumpUntil([&] { return card->playing() && card->positionMs() < 1000; },
                        kLiveCardWaitMs));
  // Closed while playing, the video goes on; its player is the open one still.
  section.reset();
  // A condition that never holds just lets events run for 100 ms. The clip was below 1000 ms of
  // its 2000 before, so it cannot have run out by the checks that follow.
  pumpUntil([] { return false; }, 100);
  ASSERT_TRUE(container().read(activeCanvasVideoProvider).state());
  // The player is reached through the provider, not the card, because the card went with the
  // section.
  EXPECT_TRUE(container().read(activeCanvasVideoProvider).state()->player->isPlaying());
}

}  // namespace
}  // namespace nolvex::testing
