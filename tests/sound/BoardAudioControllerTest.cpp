// The board clip player over a fake player: what toggling plays and marks, what a finished clip
// and a missing file do, and that nothing changes once the controller is disposed.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "CacheTesting.h"
#include "state/sound/BoardAudioController.h"
#include "support/FakeAudio.h"

namespace nolvex::testing {
namespace {

// Two clips lie on disk before a test begins, because toggle treats a missing file differently.
// The controller holds the first player the factory made, so log() shows what that controller told
// it.
class BoardAudioControllerTest : public ::testing::Test {
 protected:
  BoardAudioControllerTest() {
    putFile(clip("a.mp3"), "a");
    putFile(clip("b.wav"), "b");
  }
  QString clip(const QString& name) const { return QDir(dir.path()).filePath(name); }
  FakePlayerLog& log() { return *players.logs.front(); }
  QStringList playedPaths() {
    QStringList paths;
    for (const AudioSource& source : log().sources) paths << source.path;
    return paths;
  }

  QTemporaryDir dir;
  FakeAudioPlayers players;
  // Declared after players, which has to exist when this initialiser asks it for a player.
  BoardAudioController board{players.createPlayer()};
};

TEST_F(BoardAudioControllerTest, TogglingPlaysSwitchesAndStopsOneClipAtATime) {
  EXPECT_FALSE(log().looping);
  ASSERT_TRUE(board.toggle("a", clip("a.mp3")));
  EXPECT_EQ(board.state(), QString("a"));
  ASSERT_TRUE(board.toggle("b", clip("b.wav")));
  EXPECT_EQ(board.state(), QString("b"));
  EXPECT_EQ(playedPaths(), QStringList({clip("a.mp3"), clip("b.wav")}));
  EXPECT_EQ(log().plays, 2);

  // Counted from here because switching clips may already have stopped the player; just the
  // increase belongs to the next toggle.
  const int stops = log().stops;
  ASSERT_TRUE(board.toggle("b", clip("b.wav")));
  EXPECT_EQ(board.state(), std::nullopt);
  EXPECT_EQ(log().stops, stops + 1);
  EXPECT_EQ(log().plays, 2) << "toggling the playing clip only stops it";
}

TEST_F(BoardAudioControllerTest, AClipWhoseFileIsGoneStopsThePlayerAndClearsTheState) {
  ASSERT_TRUE(board.toggle("a", clip("a.mp3")));
  const int stops = log().stops;
  // A missing file is no error: toggle succeeds, yet no second source reaches the player.
  ASSERT_TRUE(board.toggle("gone", clip("gone.mp3")));
  EXPECT_EQ(board.state(), std::nullopt);
  EXPECT_EQ(log().stops, stops + 1) << "the clip that played no longer sounds";
  EXPECT_EQ(log().sources.size(), 1u);
}

TEST_F(BoardAudioControllerTest, AClipThatPlaysToItsEndIsNoLongerMarked) {
  ASSERT_TRUE(board.toggle("a", clip("a.mp3")));
  // Playing leaves the mark alone; it is Completed that clears it.
  log().state(PlayerState::Playing);
  EXPECT_EQ(board.state(), QString("a"));
  log().state(PlayerState::Completed);
  EXPECT_EQ(board.state(), std::nullopt);
}

TEST_F(BoardAudioControllerTest, ARefusedFileAnswersItsErrorAndMarksNothing) {
  log().refuseSources = true;
  // Unlike a missing file, one the player refuses makes toggle itself fail.
  EXPECT_FALSE(board.toggle("a", clip("a.mp3")));
  EXPECT_EQ(board.state(), std::nullopt);
}

TEST_F(BoardAudioControllerTest, WithoutAPlayerNoClipIsMarkedAsPlaying) {
  BoardAudioController silent(nullptr);
  EXPECT_FALSE(silent.toggle("a", clip("a.mp3")));
  EXPECT_EQ(silent.state(), std::nullopt);
}

TEST_F(BoardAudioControllerTest, NothingChangesOnceDisposed) {
  ASSERT_TRUE(board.toggle("a", clip("a.mp3")));
  board.dispose();
  // On a live controller this would clear the mark. After dispose it is ignored, and the toggle
  // below fails without handing the player a source.
  log().state(PlayerState::Completed);
  EXPECT_EQ(board.state(), QString("a"));
  EXPECT_FALSE(board.toggle("b", clip("b.wav")));
  EXPECT_EQ(board.state(), QString("a"));
  EXPECT_EQ(log().sources.size(), 1u);
}

}  // namespace
}  // namespace nolvex::testing
