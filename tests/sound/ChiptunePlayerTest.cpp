// The chiptune player over a held renderer and fake audio players: which request plays, at which
// volume, and how the calm shuffle picks.

#include <gtest/gtest.h>

#include <QMap>

#include "state/sound/ChiptunePlayer.h"
#include "support/FakeAudio.h"

namespace nolvex::testing {
namespace {

// Stands in for both ends of the player. The render callback answers with an invented path, or
// with none for ids in missing, and the player factory hands out fakes that log what they are
// told. No file is read or written.
class ChiptunePlayerTest : public ::testing::Test {
 protected:
  ChiptunePlayer makePlayer(SeededRandom random = SeededRandom(7)) {
    return ChiptunePlayer(
        [this](const ChipTrack& track, RenderCache::Done done) {
          // Recorded before any answer, so held and failing requests are listed too.
          requested << track.id;
          const std::optional<QString> path =
              missing.contains(track.id)
                  ? std::nullopt
                  : std::optional<QString>(QStringLiteral("/chiptune/") + track.id + ".wav");
          if (holdRenders) {
            // The path is settled when the request is made; a later change to missing does not
            // alter a render that is already held.
            held.push_back([done, path] { done(path); });
          } else {
            done(path);
          }
        },
        [this] { return players.createPlayer(); }, std::move(random));
  }
  void landRenders() {
    // The list is moved out first, so a callback that asks for another render adds to a fresh list
    // and not to the one being walked. The clear gives the moved-from vector a definite empty
    // state.
    auto pending = std::move(held);
    held.clear();
    for (auto& land : pending) land();
  }
  // Looks at the first fake player only, and gives an empty list while no player has been made.
  QStringList playedPaths() const {
    QStringList paths;
    if (players.logs.empty()) return paths;
    for (const AudioSource& source : players.logs.front()->sources) paths << source.path;
    return paths;
  }
  // Dereferences the lookup unchecked, so the id must be one from the catalogue.
  ChipTrack track(const char* id) const { return *ChipTrack::byId(QString::fromLatin1(id)); }

  FakeAudioPlayers players;
  QStringList requested;
  QStringList missing;
  bool holdRenders = false;
  std::vector<std::function<void()>> held;
};

TEST_F(ChiptunePlayerTest, APlayedTrackLoopsOnOnePlayerMadeAtTheFirstPlay) {
  ChiptunePlayer chiptune = makePlayer();
  // Building the ChiptunePlayer must not create an audio player; the first play does.
  EXPECT_TRUE(players.logs.empty());
  chiptune.play(track("east_town"));
  chiptune.play(track("dark_factory"));
  ASSERT_EQ(players.logs.size(), 1u);
  const FakePlayerLog& log = *players.logs.front();
  EXPECT_TRUE(log.looping);
  // The second track reuses the player: one log holds two plays and two sources.
  EXPECT_EQ(log.plays, 2);
  EXPECT_DOUBLE_EQ(log.volumes.back(), ChiptunePlayer::kStartVolume);
  EXPECT_EQ(playedPaths(),
            QStringList({"/chiptune/east_town.wav", "/chiptune/dark_factory.wav"}));
}

TEST_F(ChiptunePlayerTest, VolumesAreClampedWhetherSetOrGivenToPlay) {
  struct Case {
    double asked;
    double kept;
  };
  for (const Case& c : {Case{1.5, 1.0}, Case{-0.3, 0.0}, Case{0.4, 0.4}}) {
    // Each case gets a new ChiptunePlayer, so players.last() is the fake made by this case's play,
    // and no volume carries over from the case before.
    ChiptunePlayer chiptune = makePlayer();
    chiptune.play(track("east_town"), c.asked);
    EXPECT_DOUBLE_EQ(chiptune.volume(), c.kept) << "play at " << c.asked;
    EXPECT_DOUBLE_EQ(players.last().volumes.back(), c.kept) << "play at " << c.asked;
    chiptune.setVolume(c.asked);
    EXPECT_DOUBLE_EQ(chiptune.volume(), c.kept) << "set " << c.asked;
    EXPECT_DOUBLE_EQ(players.last().volumes.back(), c.kept) << "set " << c.asked;
  }
}

TEST_F(ChiptunePlayerTest, AStopWhileTheFirstRenderRunsLeavesThePlayerSilent) {
  holdRenders = true;
  ChiptunePlayer chiptune = makePlayer();
  chiptune.play(track("holy_sanctuary"));
  chiptune.stop();
  // The render answers only after the stop. Its late path must be dropped, so not even an audio
  // player is created.
  landRenders();
  EXPECT_TRUE(players.logs.empty());
  EXPECT_FALSE(chiptune.currentTrack().has_value());
}

TEST_F(ChiptunePlayerTest, ASecondPlayWhileTheFirstPreparesWins) {
  holdRenders = true;
  ChiptunePlayer chiptune = makePlayer();
  chiptune.play(track("holy_sanctuary"));
  chiptune.play(track("forest_town"));
  // Both renders answer, in the order of the requests. The holy_sanctuary path arrives first but
  // its request has been overtaken, so only forest_town reaches the player.
  landRenders();
  EXPECT_EQ(playedPaths(), QStringList({"/chiptune/forest_town.wav"}));
  EXPECT_EQ(chiptune.currentTrack(), track("forest_town"));
}

TEST_F(ChiptunePlayerTest, ATrackWithoutAPlayableFilePlaysNothingAndIsNoLongerCurrent) {
  missing << "hidden_cavern";
  ChiptunePlayer chiptune = makePlayer();
  chiptune.play(track("hidden_cavern"));
  EXPECT_FALSE(chiptune.currentTrack().has_value());
  EXPECT_TRUE(players.logs.empty());

  chiptune.play(track("east_town"));
  EXPECT_TRUE(chiptune.currentTrack().has_value());
  // The render succeeds this time and the fake player turns the file down, a second way to fail
  // with the same outcome: no current track. The play count stays at 1, from east_town.
  players.last().refuseSources = true;
  chiptune.play(track("forest_town"));
  EXPECT_FALSE(chiptune.currentTrack().has_value()) << "the player refused the file";
  EXPECT_EQ(players.last().plays, 1);
}

TEST_F(ChiptunePlayerTest, TheCalmShuffleNeverRepeatsATrackTwiceInARow) {
  // Twenty seeds with twelve picks each give eleven neighbouring pairs per seed, so a repeat that
  // a single seed might hide has many chances to show.
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    ChiptunePlayer chiptune = makePlayer(SeededRandom(seed));
    requested.clear();
    for (int i = 0; i < 12; ++i) chiptune.playMood();
    ASSERT_EQ(requested.size(), 12);
    for (qsizetype i = 0; i < requested.size(); ++i) {
      EXPECT_EQ(track(requested[i].toLatin1().constData()).mood, ChipMood::calm);
      if (i > 0) {
        EXPECT_NE(requested[i], requested[i - 1]) << "seed " << seed;
      }
    }
    // playMood is called without a volume, so the start volume applies.
    EXPECT_DOUBLE_EQ(chiptune.volume(), ChiptunePlayer::kStartVolume);
  }
}

}  // namespace
}  // namespace nolvex::testing
