// The libmpv media player with the null audio output: a clip made by FFmpeg's test pattern,
// opened paused, played to its end and again, its frames in software, and the sources it refuses.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdlib>

#include "audio/MpvMediaPlayer.h"
#include "audio/MpvVideoSurface.h"
#include "support/EventLoopWait.h"

namespace nolvex::testing {
namespace {

// An upper limit for a loaded machine, not a delay: each wait ends as soon as its condition holds.
constexpr int kMpvMediaWaitMs = 30'000;

using plugins::MpvMediaPlayer;

// A clip of seconds with a test picture and a tone, made by the ffmpeg program.
bool makeTestClip(const QString& path, double seconds, const QString& size = QStringLiteral("320x240")) {
  // A machine without ffmpeg gets false here, so the caller's ASSERT can name the missing program.
  const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
  if (ffmpeg.isEmpty()) return false;
  QProcess process;
  const QString duration = QString::number(seconds);
  // The two lavfi inputs become one video and one audio stream. Both use the same duration text,
  // and -shortest ends the file with the shorter one. At 25 frames a second, a 2 s clip has 50
  // frames. The arguments go as a list, so a path with spaces needs no quoting, and -y keeps
  // ffmpeg from asking about an existing file.
  process.start(ffmpeg, {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                         QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                         QStringLiteral("testsrc=size=%1:rate=25:duration=%2").arg(size, duration),
                         QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                         QStringLiteral("sine=frequency=440:duration=%1").arg(duration),
                         QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
                         QStringLiteral("-c:v"), QStringLiteral("mpeg4"), QStringLiteral("-c:a"),
                         QStringLiteral("aac"), QStringLiteral("-shortest"), path});
  // The exit code is read only once the process has ended; a failed start or a run over 60 s
  // already gives false.
  return process.waitForFinished(60'000) && process.exitCode() == 0;
}

// The handlers capture this, so an instance must not be copied or moved once watch() has run.
struct MediaEvents {
  // Empty until the session answers, which keeps "no answer yet" apart from a refusal, which is
  // false.
  std::optional<bool> opened;
  std::vector<bool> playing;
  int ends = 0;
  void watch(MediaSession& session) {
    session.onOpened([this](bool playable) { opened = playable; });
    session.onPlayingChanged([this](bool value) { playing.push_back(value); });
    session.onEndOfFile([this] { ++ends; });
  }
};

TEST(MpvMediaSessionTest, AClipOpensPausedAtAPositionPlaysToItsEndAndAgainFromTheStart) {
  QTemporaryDir dir;
  const QString clip = dir.filePath("clip.mp4");
  ASSERT_TRUE(makeTestClip(clip, 2)) << "needs the ffmpeg program";
  MpvMediaPlayer player(QStringLiteral("null"));
  std::unique_ptr<MediaSession> session = player.createSession();
  ASSERT_TRUE(session);
  MediaEvents events;
  events.watch(*session);
  // The answer comes through onOpened while the event loop runs, so duration and position are
  // checked only after the wait.
  session->open({clip});
  ASSERT_TRUE(pumpUntil([&] { return events.opened.has_value(); }, kMpvMediaWaitMs));
  EXPECT_TRUE(*events.opened);
  // The tone is stored in whole AAC frames, so the length can differ slightly from 2,000 ms.
  EXPECT_NEAR(session->durationMs(), 2'000, 100);
  EXPECT_FALSE(session->isPlaying());
  session->seekMs(1'200);
  // Read without pumping the loop in between: the session must report the sought place at once.
  EXPECT_EQ(session->positionMs(), 1'200);
  // A frame arrives while paused, rendered in software.
  ASSERT_TRUE(pumpUntil([&] { return !session->grabFrame().isNull(); }, kMpvMediaWaitMs));
  EXPECT_EQ(session->grabFrame().size(), QSize(320, 240));
  // Without a parent the unique_ptr is the widget's only owner; declared after the session, it is
  // destroyed before it.
  auto surface = std::unique_ptr<QWidget>(session->createVideoSurface(nullptr));
  ASSERT_TRUE(surface);

  session->play();
  ASSERT_TRUE(pumpUntil([&] { return events.ends > 0; }, kMpvMediaWaitMs));
  EXPECT_FALSE(session->isPlaying());
  ASSERT_FALSE(events.playing.empty());
  EXPECT_FALSE(events.playing.back());
  // 1,500 lies above the 1,200 sought earlier, so playback has really moved on, and a session that
  // unloaded or rewound at the end would fail.
  EXPECT_GT(session->positionMs(), 1'500) << "the player stays on the file at its end";

  session->play();
  ASSERT_TRUE(pumpUntil([&] { return session->isPlaying(); }, kMpvMediaWaitMs));
  // Below 1,000 is also below the seek target of 1,200, so playback restarted from the beginning
  // and not from the last seek.
  ASSERT_TRUE(pumpUntil([&] { return session->positionMs() < 1'000; }, kMpvMediaWaitMs));
  session->close();
  EXPECT_FALSE(session->isPlaying());
  session->play();  // nothing after close
}

TEST(MpvMediaSessionTest, APlaylistStartsWhenPlayedEarlyMovesBothWaysAndStops) {
  QTemporaryDir dir;
  const QString shortClip = dir.filePath("short.mp4");
  const QString longClip = dir.filePath("long.mp4");
  // The lengths differ so that the duration alone tells which entry is loaded.
  ASSERT_TRUE(makeTestClip(shortClip, 1) && makeTestClip(longClip, 3)) << "needs ffmpeg";
  MpvMediaPlayer player(QStringLiteral("null"), false);
  std::unique_ptr<MediaSession> session = player.createSession();
  ASSERT_TRUE(session);
  MediaEvents events;
  events.watch(*session);
  EXPECT_EQ(session->volume(), 1.0);
  session->setVolume(0.25);
  EXPECT_EQ(session->volume(), 0.25);
  // A refused entry is left out of the playlist; play before the load starts playback.
  session->open({shortClip, QStringLiteral("https://example.com/x.mp4"), longClip});
  session->play();
  ASSERT_TRUE(pumpUntil([&] { return session->isPlaying(); }, kMpvMediaWaitMs));
  EXPECT_TRUE(events.opened.value_or(false));
  EXPECT_NEAR(session->durationMs(), 1'000, 100);

  // One step must reach the 3 s clip. Had the refused address kept a place in the playlist, the
  // step would land there instead.
  session->next();
  ASSERT_TRUE(pumpUntil([&] { return std::abs(session->durationMs() - 3'000) < 100; },
                        kMpvMediaWaitMs));
  session->previous();
  ASSERT_TRUE(pumpUntil([&] { return std::abs(session->durationMs() - 1'000) < 100; },
                        kMpvMediaWaitMs));

  session->stop();
  EXPECT_FALSE(session->isPlaying());
  session->play();
  // The condition never holds, so this just runs the event loop for 200 ms, time for an unwanted
  // start to show.
  pumpUntil([] { return false; }, 200);
  EXPECT_FALSE(session->isPlaying()) << "a stopped session plays only after the next open";
}

TEST(MpvMediaSessionTest, AddressesProtocolsAndFoldersNeverReachMpv) {
  QTemporaryDir dir;
  MpvMediaPlayer player(QStringLiteral("null"), false);
  // A web address, three mpv protocols (one around an existing folder), a plain folder, a device
  // file and a relative path: each must be refused.
  for (const QString& path :
       {QStringLiteral("https://example.com/a.mp4"), QStringLiteral("av://lavfi:testsrc"),
        QStringLiteral("ytdl://example"), QStringLiteral("edl://%1").arg(dir.path()), dir.path(),
        QStringLiteral("/dev/zero"), QStringLiteral("relative.mp4")}) {
    SCOPED_TRACE(path.toStdString());
    // A fresh session for each path, so no answer or duration can be left over from the one
    // before.
    std::unique_ptr<MediaSession> session = player.createSession();
    ASSERT_TRUE(session);
    MediaEvents events;
    events.watch(*session);
    session->open({path});
    ASSERT_TRUE(pumpUntil([&] { return events.opened.has_value(); }, kMpvMediaWaitMs));
    // A refusal is reported through the same callback as a success, so a caller waiting for the
    // answer is not left hanging.
    EXPECT_FALSE(*events.opened);
    EXPECT_EQ(session->durationMs(), 0);
    session->play();
    pumpUntil([] { return false; }, 50);
    EXPECT_FALSE(session->isPlaying());
  }
}

}  // namespace
}  // namespace nolvex::testing

namespace nolvex::testing {
namespace {

TEST(MpvVideoSurfaceTest, MinimisingTheWindowPausesAndThePictureTakesNoPointer) {
  int minimised = 0;
  QWidget window;
  // The window owns the surface as its Qt parent. The counter is declared before the window, so it
  // still exists while the window destroys the surface.
  auto* surface = new plugins::MpvVideoSurface([&] { ++minimised; }, &window);
  window.resize(320, 200);
  window.show();
  EXPECT_TRUE(surface->testAttribute(Qt::WA_TransparentForMouseEvents));
  window.setWindowState(Qt::WindowMinimized);
  // Checked without pumping the loop, so the callback has to run during the state change itself.
  EXPECT_EQ(minimised, 1);
  window.setWindowState(Qt::WindowNoState);
  // Only going into the minimised state counts; restoring the window must not call back again.
  EXPECT_EQ(minimised, 1);
}

}  // namespace
}  // namespace nolvex::testing
