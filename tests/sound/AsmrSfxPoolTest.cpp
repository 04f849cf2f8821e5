// The interface-sound pool over fake players and a small bundle of its own: levels, the turn of
// the players, the variants, the local copies of the effect files and the count of finished
// tasks.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "CacheTesting.h"
#include "data/AppDatabase.h"
#include "data/DatabaseProvider.h"
#include "state/repository/TaskCompletionStore.h"
#include "state/repository/TaskRepository.h"
#include "state/sound/AsmrSfxPool.h"
#include "support/AppFixture.h"
#include "support/FakeAudio.h"
#include "support/TaskRows.h"
#include "utils/sound/WavWriter.h"

namespace nolvex::testing {
namespace {

// A short WAV of `count` silent samples.
QByteArray silentWav(std::size_t count) {
  std::vector<qint16> samples(count, 0);
  return wav(samples);
}

// Every effect file the pool may ask for, each a tiny WAV of its own length.
QHash<QString, QByteArray> sfxTestBundle() {
  QHash<QString, QByteArray> bundle;
  // The number is how many variants an effect has; 0 means a single file without a suffix.
  // {"crunch", 2} becomes crunch_0.wav and crunch_1.wav, while {"thunder", 0} becomes thunder.wav.
  const std::array<std::pair<const char*, int>, 7> effects{
      {{"chime", 4}, {"crunch", 2}, {"crackle", 3}, {"drip", 3}, {"pop", 3}, {"thunder", 0},
       {"done", 0}}};
  // Grows by one sample per file, from 8 for chime_0 to 24 for done, so no two files share a size
  // and bytes copied from the wrong asset cannot pass for the right ones.
  std::size_t length = 8;
  for (const auto& [stem, variants] : effects) {
    const QString name = QString::fromLatin1(stem);
    if (variants == 0) bundle.insert("assets/sfx/" + name + ".wav", silentWav(length++));
    for (int v = 0; v < variants; ++v) {
      bundle.insert("assets/sfx/" + name + "_" + QString::number(v) + ".wav", silentWav(length++));
    }
  }
  return bundle;
}

// Holds what a pool is built on: fake players, the bundle, a support folder and a switch that
// makes the folder fail. The pool's callbacks capture the bench by address, so it must stay in
// place and outlive any call into the pool.
class SfxPoolBench {
 public:
  explicit SfxPoolBench(const QString& support) : support_(support) {}

  // The callbacks read the bench's fields when they are called, not when the pool is built, so a
  // test can take an asset away or set supportFails later and the next lookup sees it.
  std::shared_ptr<AsmrSfxPool> make() {
    return std::make_shared<AsmrSfxPool>(
        [this] { return players.createPlayer(); },
        [this] {
          return supportFails ? Result<QString>::failure(QStringLiteral("read-only"))
                              : Result<QString>::success(support_);
        },
        [this](const QString& path) -> std::optional<QByteArray> {
          ++assetReads;
          if (!bundle.contains(path)) return std::nullopt;
          return bundle.value(path);
        });
  }
  // An empty file name gives the sfx folder itself, which a test uses to create it.
  QString copyPath(const QString& file) const {
    return QDir(support_).filePath(QStringLiteral("sfx/") + file);
  }
  // The file names every player was given, in the order the players were made.
  std::vector<QStringList> playedNames() const {
    std::vector<QStringList> names;
    for (const auto& log : players.logs) {
      QStringList played;
      for (const AudioSource& source : log->sources) played << QFileInfo(source.path).fileName();
      names.push_back(played);
    }
    return names;
  }

  FakeAudioPlayers players;
  QHash<QString, QByteArray> bundle = sfxTestBundle();
  bool supportFails = false;
  int assetReads = 0;

 private:
  QString support_;
};

class AsmrSfxPoolTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  // Takes its path from dir, so it must be declared after it: members are initialised in
  // declaration order.
  SfxPoolBench bench{dir.path()};
};

TEST_F(AsmrSfxPoolTest, DoneCountsEveryFinishedTaskEvenWhenNothingSounds) {
  struct Case {
    const char* name;
    bool enabled;
    double level;
    bool sounds;
  };
  // The cases share one folder but have a bench and a pool of their own, so the count starts from
  // zero and the logs hold that case's players alone.
  for (const Case& c : {Case{"on", true, 0.55, true}, Case{"switched off", false, 0.55, false},
                        Case{"level 0", true, 0.0, false}}) {
    SfxPoolBench local(dir.path());
    auto pool = local.make();
    pool->setEnabled(c.enabled);
    pool->setLevel(c.level);
    std::vector<qint64> raised;
    QObject::connect(pool.get(), &AsmrSfxPool::taskDoneChanged,
                     [&](qint64 count) { raised.push_back(count); });
    pool->taskDone();
    EXPECT_EQ(pool->taskDoneCount(), 1) << c.name;
    EXPECT_EQ(raised, std::vector<qint64>{1}) << c.name;
    // An empty log list means no player was even created: a muted pool stops before it asks the
    // factory for one.
    EXPECT_EQ(!local.players.logs.empty(), c.sounds) << c.name;
    if (c.sounds) {
      EXPECT_EQ(local.playedNames().front(), QStringList{"asmr2-done.wav"});
      EXPECT_EQ(local.players.last().plays, 1);
    }
  }
}

TEST_F(AsmrSfxPoolTest, EachEffectPlaysAtTheLevelTimesItsVolume) {
  struct Case {
    double level;
    std::function<void(AsmrSfxPool&)> effect;
    double volume;
  };
  // The expected value is the level times the effect's own volume: taskDone 0.55 × 0.5 = 0.275,
  // pop 0.55 × 0.55 = 0.3025, chime 0.5 × 0.4 = 0.2. The last two cases go out of range: level 3.0
  // counts as 1.0, giving 0.9 rather than 2.7, and a volume of 4.0 ends at 1.0.
  const std::vector<Case> cases{
      {0.55, [](AsmrSfxPool& p) { p.taskDone(); }, 0.275},
      {0.55, [](AsmrSfxPool& p) { p.pop(); }, 0.3025},
      {1.0, [](AsmrSfxPool& p) { p.thunder(); }, 0.6},
      {0.5, [](AsmrSfxPool& p) { p.chime(); }, 0.2},
      {3.0, [](AsmrSfxPool& p) { p.play(QStringLiteral("drip_1"), 0.9); }, 0.9},
      {1.0, [](AsmrSfxPool& p) { p.play(QStringLiteral("drip_1"), 4.0); }, 1.0},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SfxPoolBench local(dir.path());
    auto pool = local.make();
    pool->setLevel(cases[i].level);
    cases[i].effect(*pool);
    ASSERT_EQ(local.players.logs.size(), 1u) << "case " << i;
    EXPECT_NEAR(local.players.last().volumes.back(), cases[i].volume, 1e-12) << "case " << i;
    EXPECT_FALSE(local.players.last().looping) << "case " << i;
  }
}

TEST_F(AsmrSfxPoolTest, ALevelThatIsNotANumberSilencesTheEffects) {
  auto pool = bench.make();
  pool->setLevel(std::nan(""));
  // NaN compares unequal even to itself, so a level kept as NaN would fail here; it has to be
  // stored as 0, which mutes the pool.
  EXPECT_EQ(pool->level(), 0.0);
  pool->pop();
  EXPECT_TRUE(bench.players.logs.empty());
}

TEST_F(AsmrSfxPoolTest, FourPlayersAreMadeAndThenTakenInTurn) {
  auto pool = bench.make();
  const QStringList effects{"drip_0", "drip_1", "drip_2", "pop_0", "pop_1", "pop_2"};
  // Counting from 0, play number i lands on player i % 4: pop_0 is number 3 and makes the last
  // player, pop_1 is number 4 and returns to player 0.
  for (const QString& effect : effects) pool->play(effect, 0.5);
  ASSERT_EQ(bench.players.logs.size(), 4u);
  const std::vector<QStringList> played = bench.playedNames();
  EXPECT_EQ(played[0], QStringList({"asmr2-drip_0.wav", "asmr2-pop_1.wav"}));
  EXPECT_EQ(played[1], QStringList({"asmr2-drip_1.wav", "asmr2-pop_2.wav"}));
  EXPECT_EQ(played[2], QStringList({"asmr2-drip_2.wav"}));
  EXPECT_EQ(played[3], QStringList({"asmr2-pop_0.wav"}));
}

TEST_F(AsmrSfxPoolTest, TapEffectsPickEveryVariantAndNoOther) {
  struct Case {
    const char* name;
    std::function<void(AsmrSfxPool&)> effect;
    QSet<QString> files;
  };
  const std::vector<Case> cases{
      {"chime",
       [](AsmrSfxPool& p) { p.chime(); },
       {"asmr2-chime_0.wav", "asmr2-chime_1.wav", "asmr2-chime_2.wav", "asmr2-chime_3.wav"}},
      {"crunch", [](AsmrSfxPool& p) { p.crunch(); }, {"asmr2-crunch_0.wav", "asmr2-crunch_1.wav"}},
      {"crackle",
       [](AsmrSfxPool& p) { p.crackle(); },
       {"asmr2-crackle_0.wav", "asmr2-crackle_1.wav", "asmr2-crackle_2.wav"}},
      {"drip",
       [](AsmrSfxPool& p) { p.drip(); },
       {"asmr2-drip_0.wav", "asmr2-drip_1.wav", "asmr2-drip_2.wav"}},
      {"pop",
       [](AsmrSfxPool& p) { p.pop(); },
       {"asmr2-pop_0.wav", "asmr2-pop_1.wav", "asmr2-pop_2.wav"}},
      {"thunder", [](AsmrSfxPool& p) { p.thunder(); }, {"asmr2-thunder.wav"}},
  };
  for (const Case& c : cases) {
    SfxPoolBench local(dir.path());
    auto pool = local.make();
    // With even, independent picks, a given one of four variants stays unheard with a chance of
    // about 0.75^200, or 1e-25. Whole sets are compared below, so a missing variant and an extra
    // name both fail.
    for (int i = 0; i < 200; ++i) c.effect(*pool);
    QSet<QString> heard;
    for (const QStringList& names : local.playedNames()) {
      for (const QString& name : names) heard.insert(name);
    }
    EXPECT_EQ(heard, c.files) << c.name;
  }
}

TEST_F(AsmrSfxPoolTest, AnEffectIsCopiedOnceUnderItsPrefixedName) {
  auto pool = bench.make();
  const std::optional<QString> path = pool->fileFor(QStringLiteral("sfx/chime_0.wav"));
  ASSERT_TRUE(path);
  EXPECT_EQ(*path, bench.copyPath("asmr2-chime_0.wav"));
  EXPECT_EQ(fileBytes(*path), bench.bundle.value("assets/sfx/chime_0.wav"));
  EXPECT_FALSE(QFileInfo::exists(*path + ".part"));
  // Noted after the first call, which may read the bundle; the second has to answer without
  // touching it.
  const int reads = bench.assetReads;
  EXPECT_EQ(pool->fileFor(QStringLiteral("sfx/chime_0.wav")), path);
  EXPECT_EQ(bench.assetReads, reads) << "the copy is remembered";
}

TEST_F(AsmrSfxPoolTest, ACopyOfTheWrongSizeIsMadeAgainAndOneOfTheRightSizeKept) {
  const QByteArray asset = bench.bundle.value("assets/sfx/pop_1.wav");
  struct Case {
    const char* name;
    QByteArray left;
    bool copied;
  };
  // Size alone decides. pop_1 has 21 samples, 86 bytes with its 44-byte header, so a file of 43,
  // 102 or 0 bytes is replaced, while 86 bytes of 'k' stay although they are not the asset.
  for (const Case& c : {Case{"cut short by a crash", asset.left(asset.size() / 2), true},
                        Case{"longer", asset + QByteArray(16, 'x'), true},
                        Case{"empty", QByteArray(), true},
                        Case{"same size", QByteArray(asset.size(), 'k'), false}}) {
    SfxPoolBench local(dir.path());
    ASSERT_TRUE(QDir().mkpath(local.copyPath(QString())));
    ASSERT_TRUE(putFile(local.copyPath("asmr2-pop_1.wav"), c.left));
    // Made after the leftover file is in place, so the pool meets it on disk with nothing
    // remembered.
    auto pool = local.make();
    pool->play(QStringLiteral("pop_1"), 0.5);
    EXPECT_EQ(fileBytes(local.copyPath("asmr2-pop_1.wav")), c.copied ? asset : c.left) << c.name;
    EXPECT_EQ(local.players.last().plays, 1) << c.name;
  }
}

TEST_F(AsmrSfxPoolTest, AnEffectWithoutAFileStaysSilentAndIsTriedAgain) {
  auto pool = bench.make();
  // Removed from the bundle but kept here, so the first try lacks the asset and, once it is back,
  // the second fails on the folder alone.
  const QByteArray drip = bench.bundle.take("assets/sfx/drip_2.wav");
  pool->play(QStringLiteral("drip_2"), 0.5);
  EXPECT_TRUE(bench.players.logs.empty()) << "a missing asset";
  EXPECT_FALSE(QFileInfo::exists(bench.copyPath("asmr2-drip_2.wav")));

  bench.bundle.insert("assets/sfx/drip_2.wav", drip);
  bench.supportFails = true;
  pool->play(QStringLiteral("drip_2"), 0.5);
  EXPECT_TRUE(bench.players.logs.empty()) << "no folder to copy into";

  bench.supportFails = false;
  // Both causes are gone and the same pool now plays, so neither failure was remembered.
  pool->play(QStringLiteral("drip_2"), 0.5);
  ASSERT_EQ(bench.players.logs.size(), 1u);
  EXPECT_EQ(bench.playedNames().front(), QStringList{"asmr2-drip_2.wav"});
}

TEST_F(AsmrSfxPoolTest, ARefusingPlayerLeavesTheEffectSilentAndTheNextPlays) {
  auto pool = bench.make();
  pool->chime();
  // One player exists so far, so last() is the first of the four; it has played the chime and
  // refuses from here on.
  bench.players.last().refuseSources = true;
  for (int i = 0; i < 3; ++i) pool->pop();
  pool->pop();  // the first player again, which now refuses
  EXPECT_EQ(bench.players.logs.front()->plays, 1);
  // The refused pop used up its turn, so this one moves on instead of asking the first player
  // again.
  pool->pop();  // the second player, which still plays
  EXPECT_EQ(bench.players.logs[1]->plays, 2);
}

class AsmrSfxCompletion : public AppFixture {
 protected:
  AsmrSfxCompletion() {
    // The override comes before the bind, so that the binding meets the bench's pool and its fake
    // players.
    container().overrideWith(asmrSfxPoolProvider, bench.make());
    bindAsmrSfx(container());
  }

  SfxPoolBench bench{supportFolder()};
};

TEST_F(AsmrSfxCompletion, TheBoundPoolCountsACompletedTaskOnce) {
  auto pool = container().read(asmrSfxPoolProvider);
  EXPECT_EQ(container().read(asmrSfxProvider).get(), static_cast<AsmrSfx*>(pool.get()));
  const QDateTime start = clock().now();
  ASSERT_TRUE(container().read(databaseProvider)->upsertBlock(
      plannedTaskRow(QStringLiteral("t1"), QStringLiteral("default"), start, start.addSecs(3600))));
  TaskRepository& repository = *container().read(taskRepositoryProvider);
  ASSERT_TRUE(repository.completion().complete(QStringLiteral("t1")));
  // Completing a finished task again succeeds too, but must neither raise the count nor sound a
  // second time.
  ASSERT_TRUE(repository.completion().complete(QStringLiteral("t1")));
  EXPECT_EQ(pool->taskDoneCount(), 1);
  ASSERT_EQ(bench.players.logs.size(), 1u);
  EXPECT_EQ(bench.playedNames().front(), QStringList{"asmr2-done.wav"});
}

}  // namespace
}  // namespace nolvex::testing
