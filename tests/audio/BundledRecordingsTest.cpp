// The MP3 recordings of the bundle open in the libmpv audio player, as the ambient engine copies
// them out, and last long enough for the engine to loop them by crossfade.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <optional>
#include <vector>

#include "audio/MpvAudioPlayers.h"
#include "support/EventLoopWait.h"
#include "theme/AmbientSound.h"
#include "utils/AssetBundle.h"

namespace nolvex::testing {
namespace {

constexpr int kBundledLoadWaitMs = 30'000;
// The engine crossfades only files longer than two crossfades.
constexpr qint64 kCrossfadeLoopMs = 6'400;

TEST(BundledRecordings, EveryMp3OpensInThePlayerAndLastsLongerThanTwoCrossfades) {
  QTemporaryDir dir;
  plugins::MpvAudioPlayers players(QStringLiteral("null"));
  int mp3Files = 0;
  for (int i = 0; i <= static_cast<int>(AmbientSound::realChill); ++i) {
    const QString asset = assetPath(static_cast<AmbientSound>(i));
    if (!asset.endsWith(QStringLiteral(".mp3"))) continue;
    ++mp3Files;
    SCOPED_TRACE(asset.toStdString());
    const std::optional<QByteArray> bytes = readAsset(QStringLiteral("assets/") + asset);
    ASSERT_TRUE(bytes.has_value());
    const QString path = dir.filePath(QFileInfo(asset).fileName());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(*bytes);
    file.close();

    auto player = players.createPlayer();
    ASSERT_NE(player, nullptr);
    std::vector<qint64> durations;
    player->onDurationChanged([&](qint64 ms) { durations.push_back(ms); });
    player->setSource(AudioSource{AudioSourceKind::File, path, {}});
    ASSERT_TRUE(pumpUntil([&] { return !durations.empty(); }, kBundledLoadWaitMs));
    EXPECT_GT(durations.back(), kCrossfadeLoopMs);
  }
  EXPECT_EQ(mp3Files, 20);
}

}  // namespace
}  // namespace nolvex::testing
