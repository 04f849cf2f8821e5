// The libmpv players with the null outputs, on generated sound and a test-pattern clip: looping,
// independent players, playlists, loop modes, muting, the picture's width and grabs, release,
// and the engine's start-up check.

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>

#include "audio/GeneratedAudio.h"
#include "audio/MpvAudioPlayers.h"
#include "audio/MpvEngine.h"
#include "audio/MpvMediaPlayer.h"
#include "audio/MpvMediaSession.h"
#include "state/focus/AmbientLoopClock.h"
#include "state/focus/RealAmbientPlayer.h"
#include "state/focus/RealAmbientSoundEngine.h"
#include "state/media/MediaPlayerController.h"
#include "support/EventLoopWait.h"

namespace nolvex::testing {
namespace {

constexpr int kPlaybackWaitMs = 30'000;

using plugins::MpvAudioPlayers;
using plugins::MpvEngine;
using plugins::MpvMediaPlayer;
using plugins::MpvMediaSession;

// A clip with FFmpeg's test picture and a tone.
bool makePatternClip(const QString& path, double seconds) {
  const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
  if (ffmpeg.isEmpty()) return false;
  QProcess process;
  const QString length = QString::number(seconds);
  // The one lavfi input gives a single video stream, without sound; the tests using it look at
  // picture, length and playlist state.
  process.start(ffmpeg, {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                         QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                         QStringLiteral("testsrc=size=320x240:rate=25:duration=%1").arg(length),
                         QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
                         QStringLiteral("-c:v"), QStringLiteral("mpeg4"), path});
  return process.waitForFinished(60'000) && process.exitCode() == 0;
}

// An MP3 tone of the given length, made by the ffmpeg program.
bool makeMp3Tone(const QString& path, double seconds) {
  const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
  if (ffmpeg.isEmpty()) return false;
  QProcess process;
  // The length is written as given, 6.8 as "6.8". An ffmpeg built without libmp3lame exits with an
  // error, which gives false below.
  process.start(ffmpeg, {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                         QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                         QStringLiteral("sine=frequency=330:duration=%1").arg(seconds),
                         QStringLiteral("-c:a"), QStringLiteral("libmp3lame"), path});
  return process.waitForFinished(60'000) && process.exitCode() == 0;
}

// Gives the tests the concrete session, with propertyText() and the playlist getters. The cast
// relies on MpvMediaPlayer making sessions of that type, and a null session stays null. The player
// is a temporary that is gone after the first statement, so the session has to work without it.
std::unique_ptr<MpvMediaSession> nullSession(bool frames) {
  auto made = MpvMediaPlayer(QStringLiteral("null"), frames).createSession();
  return std::unique_ptr<MpvMediaSession>(static_cast<MpvMediaSession*>(made.release()));
}

// Looks at every fourth pixel both ways, 80 × 60 = 4,800 samples for a 320 × 240 picture, and one
// grey value above 16 is enough for false. A null image has no rows and so counts as black;
// callers check the size first.
bool allBlack(const QImage& image) {
  for (int y = 0; y < image.height(); y += 4) {
    for (int x = 0; x < image.width(); x += 4) {
      if (qGray(image.pixel(x, y)) > 16) return false;
    }
  }
  return true;
}

TEST(MpvPlaybackTest, ALoopingSoundNeverCompletesAndTwoPlayersPlayApart) {
  QTemporaryDir dir;
  // The space in the name checks that the path reaches mpv whole.
  const QString path = dir.filePath("two seconds.wav");
  ASSERT_TRUE(writeSineToneWav(path, 440, 2.0, 44'100, 2));
  MpvAudioPlayers players(QStringLiteral("null"));
  auto looping = players.createPlayer();
  auto once = players.createPlayer();
  ASSERT_TRUE(looping && once);
  int loopingEnds = 0;
  int onceEnds = 0;
  looping->onEndOfFile([&] { ++loopingEnds; });
  once->onEndOfFile([&] { ++onceEnds; });
  // Set before there is a source, so the player has to carry the setting over to the file it loads
  // next.
  looping->setLooping(true);
  looping->setSource(AudioSource{AudioSourceKind::File, path, {}});
  once->setSource(AudioSource{AudioSourceKind::File, path, {}});
  looping->play();
  once->play();
  ASSERT_TRUE(pumpUntil([&] { return onceEnds > 0; }, kPlaybackWaitMs));
  once->setVolume(0.2);
  // The other player's end shows that about 2 s have passed. With 5 s more, the looping 2 s sound
  // has reached its end about three times, and none of these may be reported.
  pumpUntil([] { return false; }, 5'000);
  EXPECT_EQ(loopingEnds, 0) << "a looping sound plays on";
  // Still one: neither the volume change after the end nor the time since may report a second end.
  EXPECT_EQ(onceEnds, 1);
  looping->pause();
  looping->stop();
}

TEST(MpvPlaybackTest, APlaylistLoopsAsAskedAndMutesThroughTheController) {
  QTemporaryDir dir;
  const QString first = dir.filePath("first.mp4");
  const QString second = dir.filePath("second.mp4");
  ASSERT_TRUE(makePatternClip(first, 1) && makePatternClip(second, 1)) << "needs ffmpeg";
  // Only observes: the controller owns the session. The pointer lets the test read mpv's own
  // properties behind the controller, and it must not be used once dispose() has run.
  MpvMediaSession* session = nullptr;
  MediaPlayerController controller([&]() -> std::unique_ptr<MediaSession> {
    auto made = nullSession(false);
    session = made.get();
    return made;
  });
  controller.openFiles({first, second});
  ASSERT_NE(session, nullptr);
  EXPECT_EQ(session->playlistCount(), 2);
  // The width is known only when the first clip's video is loaded, so the checks below see a
  // running playlist.
  ASSERT_TRUE(pumpUntil([&] { return session->isPlaying() && session->videoWidth() == 320; },
                        kPlaybackWaitMs));
  EXPECT_EQ(session->playlistPosition(), 0);
  EXPECT_EQ(session->propertyText("loop-playlist"), QStringLiteral("inf"));

  struct Expected {
    const char* loopFile;
    const char* loopPlaylist;
  };
  // The controller starts out looping the whole playlist, so three steps go once round: repeat the
  // file, repeat nothing, repeat the playlist again. The values are mpv's own, so this checks what
  // reached the player and not just the controller's state.
  for (const Expected& expected : {Expected{"inf", "no"}, Expected{"no", "no"},
                                   Expected{"no", "inf"}}) {
    controller.cycleLoop();
    EXPECT_EQ(session->propertyText("loop-file"), QLatin1String(expected.loopFile));
    EXPECT_EQ(session->propertyText("loop-playlist"), QLatin1String(expected.loopPlaylist));
  }

  controller.toggleMute();
  // This is mpv's scale, where 100 is full volume. Muting sets it to 0, and the second toggle has
  // to bring back the earlier value.
  EXPECT_EQ(session->propertyText("volume").toDouble(), 0.0);
  controller.toggleMute();
  EXPECT_EQ(session->propertyText("volume").toDouble(), 100.0);

  controller.next();
  ASSERT_TRUE(pumpUntil([&] { return session->playlistPosition() == 1; }, kPlaybackWaitMs));
  controller.dispose();
  // A second dispose must do nothing.
  controller.dispose();
}

TEST(MpvPlaybackTest, TheClipsWidthComesAndItsFramesAreGrabbedWithOrWithoutASoftwareOutput) {
  QTemporaryDir dir;
  const QString clip = dir.filePath("pattern.mp4");
  ASSERT_TRUE(makePatternClip(clip, 2)) << "needs ffmpeg";
  // grabFrame() has two ways to a picture: from the software output, or, without one, by a
  // screenshot. Both have to give the same size and a real picture.
  for (const bool frames : {true, false}) {
    SCOPED_TRACE(frames ? "software frames" : "no picture output");
    auto session = nullSession(frames);
    ASSERT_TRUE(session);
    session->open({clip}, MediaStart::Playing);
    ASSERT_TRUE(pumpUntil([&] { return session->videoWidth() == 320; }, 5'000));
    ASSERT_TRUE(pumpUntil([&] { return !session->grabFrame().isNull(); }, kPlaybackWaitMs));
    // Grabbed again after the wait: a grab must not use up the frame.
    const QImage frame = session->grabFrame();
    EXPECT_EQ(frame.size(), QSize(320, 240));
    // An image can have the right size and still be blank, so the pixels are checked too.
    EXPECT_FALSE(allBlack(frame));
    session->close();
    session->close();
    // After close, which may come twice, a property reads as empty text instead of failing.
    EXPECT_EQ(session->propertyText("width"), QString());
  }
}

TEST(MpvPlaybackTest, AnAddressIsRefusedWithoutAnyAttemptToReachIt) {
  auto session = nullSession(false);
  ASSERT_TRUE(session);
  std::optional<bool> opened;
  session->onOpened([&](bool playable) { opened = playable; });
  session->open({QStringLiteral("http://x/y.mp4")}, MediaStart::Playing);
  ASSERT_TRUE(pumpUntil([&] { return opened.has_value(); }, kPlaybackWaitMs));
  EXPECT_FALSE(*opened);
  // Counted on both sides, in the session's own list and in mpv's, so the address was dropped
  // before mpv was given anything.
  EXPECT_EQ(session->playlistCount(), 0);
  EXPECT_EQ(session->propertyText("playlist-count"), QStringLiteral("0"));
  // These options keep mpv from following playlist entries it considers unsafe and from handing
  // addresses to its youtube-dl hook.
  EXPECT_EQ(session->propertyText("load-unsafe-playlists"), QStringLiteral("no"));
  EXPECT_EQ(session->propertyText("ytdl"), QStringLiteral("no"));
}

TEST(MpvPlaybackTest, TheAmbientEngineCrossfadesAnMp3OnTwoRealPlayers) {
  QTemporaryDir dir;
  const QString mp3 = dir.filePath("loop.mp3");
  // With the second player coming in 3.2 s before the end, a 6.8 s tone brings it in at about 6.8
  // − 3.2 = 3.6 s.
  ASSERT_TRUE(makeMp3Tone(mp3, 6.8)) << "needs ffmpeg with an MP3 encoder";
  MpvAudioPlayers players(QStringLiteral("null"));
  auto a = players.createPlayer();
  auto b = players.createPlayer();
  ASSERT_TRUE(a && b);
  // The engine follows the players' states itself; the second player's place shows it sounds.
  qint64 furthestB = 0;
  b->onPositionChanged([&](qint64 ms) { furthestB = std::max(furthestB, ms); });
  // The unique_ptr is moved into the engine below, which leaves b null but the player at the same
  // address. This reference is therefore the way to reach it afterwards, as long as the engine
  // lives.
  AudioPlayer& playerB = *b;
  // The first argument finds the file for a sound; here it answers at once with the MP3, whichever
  // sound is asked for.
  RealAmbientSoundEngine engine(
      [&](AmbientSound, std::function<void(std::optional<QString>)> done) { done(mp3); },
      std::make_unique<RealAmbientPlayer>(std::move(a), std::move(b),
                                          std::make_shared<QtAmbientLoopClock>()));
  engine.start(AmbientSound::rain, 0.5, {});
  // The second player comes in once the first is 3.2 s from its end.
  ASSERT_TRUE(pumpUntil([&] { return furthestB > 200; }, kPlaybackWaitMs));
  // Called while the two players overlap, so pause, resume and volume have to cope with a
  // crossfade under way.
  engine.pause();
  engine.resume();
  engine.setVolume(0.2);
  engine.stop();
  // Gives late position events time to arrive before the second player is checked to be back at 0.
  pumpUntil([] { return false; }, 300);
  EXPECT_EQ(playerB.positionMs(), 0) << "stopped";
}

TEST(MpvPlaybackTest, WithoutAnAudioDeviceTheAmbientEngineRunsSilentlyWithoutFailing) {
  QTemporaryDir dir;
  const QString wav = dir.filePath("tone.wav");
  ASSERT_TRUE(writeSineToneWav(wav, 440, 1.0, 44'100, 2));
  const QByteArray server = qgetenv("PULSE_SERVER");
  // Points the PulseAudio client at a socket that does not exist, so the output cannot be opened.
  // It has to be set before the players are made.
  qputenv("PULSE_SERVER", "unix:/nonexistent/pulse");
  {
    // The inner block destroys the engine and its players before the variable is put back, so they
    // see the false server for their whole life.
    MpvAudioPlayers players(QStringLiteral("pulse"));
    auto a = players.createPlayer();
    auto b = players.createPlayer();
    RealAmbientSoundEngine engine(
        [&](AmbientSound, std::function<void(std::optional<QString>)> done) { done(wav); },
        std::make_unique<RealAmbientPlayer>(std::move(a), std::move(b),
                                            std::make_shared<QtAmbientLoopClock>()));
    int started = 0;
    engine.start(AmbientSound::lofiStudy, 0.5, [&] { ++started; });
    pumpUntil([] { return false; }, 800);
    engine.pause();
    engine.resume();
    engine.stop();
    // The start callback must come exactly once even though nothing can be heard; pause and resume
    // must not repeat it.
    EXPECT_EQ(started, 1);
  }
  // A null value means the variable was not set at all, which differs from set but empty, so it is
  // removed instead of being written back as an empty one.
  if (server.isNull()) {
    qunsetenv("PULSE_SERVER");
  } else {
    qputenv("PULSE_SERVER", server);
  }
}

TEST(MpvEngineTest, TheNullOutputStartsOnceAndItsPlayersAreAvailable) {
  auto engine = std::make_shared<MpvEngine>(QStringLiteral("null"));
  EXPECT_TRUE(engine->nullOutput());
  EXPECT_TRUE(engine->initialize().ok());
  // A second call has to report success again.
  EXPECT_TRUE(engine->initialize().ok());
  EXPECT_TRUE(engine->isAvailable());
  // Both factories take the shared engine here, where the tests above pass an output name.
  MpvAudioPlayers players(engine);
  EXPECT_TRUE(players.isAvailable());
  EXPECT_NE(players.createPlayer(), nullptr);
  MpvMediaPlayer media(engine);
  EXPECT_NE(media.createSession(), nullptr);
}

}  // namespace
}  // namespace nolvex::testing
