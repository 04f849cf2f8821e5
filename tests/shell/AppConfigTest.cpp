/*
 * Covers the remote settings that can require a newer build, from lenient decoding to the cell
 * that says an update is needed. FakeCloud stores the callbacks it is given, so a test plays the
 * cloud's start and each snapshot by hand. The start answer leads to a watch on the document, and
 * its snapshots flow through LateAppConfig into appConfigProvider and on to
 * updateRequiredProvider.
 */
#include <gtest/gtest.h>

#include "platform/CloudDocuments.h"
#include "state/config/AppConfigCells.h"
#include "support/AppFixture.h"

#include <QElapsedTimer>

namespace nolvex {
namespace {

AppConfig decodeText(const char* text) {
  Json fields = Json::parse(text);
  return AppConfig::decode(&fields);
}

TEST(AppConfigTest, DecodesLenientlyAndJudgesBuilds) {
  // A missing document and one without known fields both give the built-in settings.
  EXPECT_EQ(AppConfig::decode(nullptr), AppConfig::builtIn());
  EXPECT_EQ(decodeText(R"({"other":1})"), AppConfig::builtIn());
  EXPECT_EQ(decodeText(R"({"minBuild":"12"})").minBuild, 12);
  // Fractions are cut off, not rounded. Below, 1e300 is beyond what a qint64 holds, so it counts
  // as absent.
  EXPECT_EQ(decodeText(R"({"minBuild":12.9})").minBuild, 12);
  EXPECT_EQ(decodeText(R"({"minBuild":"abc"})").minBuild, std::nullopt);
  EXPECT_EQ(decodeText(R"({"minBuild":1e300})").minBuild, std::nullopt);
  // Only a JSON true forces an update; unlike the build number, text and numbers are not
  // converted.
  EXPECT_FALSE(decodeText(R"({"forceUpdate":"true"})").forceUpdate);
  EXPECT_FALSE(decodeText(R"({"forceUpdate":1})").forceUpdate);
  EXPECT_TRUE(decodeText(R"({"forceUpdate":true})").forceUpdate);

  auto config = [](std::optional<qint64> latest, std::optional<qint64> min, bool force) {
    return AppConfig{latest, min, force};
  };
  // Too old means below the minimum, so 13 against 13 passes. Being behind the latest build counts
  // only together with the force flag, and an unknown installed build is not outdated.
  EXPECT_TRUE(config(std::nullopt, 14, false).isOutdated(13));
  EXPECT_FALSE(config(std::nullopt, 13, false).isOutdated(13));
  EXPECT_FALSE(config(20, std::nullopt, false).isOutdated(13));
  EXPECT_TRUE(config(20, std::nullopt, true).isOutdated(13));
  EXPECT_FALSE(config(20, 14, true).isOutdated(std::nullopt));

  EXPECT_EQ(InstallFacts::numberIn("1.3.0+13"), 13);
  EXPECT_EQ(InstallFacts::numberIn("1.3.0+"), std::nullopt);
  EXPECT_EQ(InstallFacts::numberIn("1.3.0"), std::nullopt);
  EXPECT_EQ(InstallFacts::numberIn("1+2+x"), std::nullopt);
  // Tied to the app's own version text, so raising the build number means changing the 13 here.
  EXPECT_EQ(InstallFacts::numberIn(InstallFacts::versionText()), 13);
}

// A cloud that answers only when told to, with snapshots pushed by the test.
class FakeCloud final : public CloudDocuments {
 public:
  bool isAvailable() const override { return true; }
  // Ignores the given time and answers nothing, which leaves the caller's own timeout to act.
  void start(int, std::function<void(const Status&)> done) override { onStart = std::move(done); }
  void watchDocument(const QString& path,
                     std::function<void(const Result<Json>&)> onSnapshot) override {
    watchedPath = path;
    snapshots = std::move(onSnapshot);
  }
  std::function<void(const Status&)> onStart;
  std::function<void(const Result<Json>&)> snapshots;
  QString watchedPath;
};

class AppConfigCellsTest : public testing::AppFixture {};

TEST_F(AppConfigCellsTest, BuiltInUntilTheRemoteDocumentArrives) {
  auto cloud = std::make_shared<FakeCloud>();
  QObject context;
  // Long enough that the timeout plays no part in this test.
  auto pending = startCloudConfig(cloud, 60000, &context);
  container().overrideWith(appConfigSourceProvider,
                           std::shared_ptr<AppConfigSource>(std::make_shared<LateAppConfig>(pending)));
  // Kept to the end of the test, so the cell has a listener while snapshots are pushed.
  auto hold = container().subscribe(updateRequiredProvider, [](bool) {});
  EXPECT_EQ(container().read(appConfigProvider), AppConfig::builtIn());
  EXPECT_FALSE(container().read(updateRequiredProvider));

  // Has to come before the first snapshot: it is this answer that sets the watch, and calling the
  // still empty snapshots function would throw.
  cloud->onStart(Status::success());
  EXPECT_EQ(cloud->watchedPath, "app/config");
  cloud->snapshots(Result<Json>::success(Json::parse(R"({"minBuild":99})")));
  EXPECT_EQ(container().read(appConfigProvider).minBuild, 99);
  EXPECT_TRUE(container().read(updateRequiredProvider));

  ::testing::internal::CaptureStderr();
  cloud->snapshots(Result<Json>::failure("offline"));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Nolvex: could not read app/config — offline\n");
  EXPECT_TRUE(container().read(updateRequiredProvider));  // the last good one stays

  // A successful read of null means there is no document and returns to the built-in settings,
  // while the failure above kept the last ones.
  cloud->snapshots(Result<Json>::success(Json()));  // the document is gone
  EXPECT_FALSE(container().read(updateRequiredProvider));
}

TEST_F(AppConfigCellsTest, ACloudThatNeverAnswersTimesOutToNoSource) {
  auto cloud = std::make_shared<FakeCloud>();
  QObject context;
  ::testing::internal::CaptureStderr();
  auto pending = startCloudConfig(cloud, 30, &context);
  QElapsedTimer waited;
  waited.start();
  // The timeout needs a running event loop. The 5 second bound turns a timer that does not fire
  // into a failed check instead of a hang.
  while (!pending->isResolved() && waited.elapsed() < 5000) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Nolvex: no backend — the cloud did not start in time\n");
  bool delivered = false;
  LateAppConfig late(pending);
  late.watch([&](const AppConfig&) { delivered = true; });
  EXPECT_FALSE(delivered);
  cloud->onStart(Status::success());  // too late: ignored
  // Still empty, so the late start did not lead to a watch on the document.
  EXPECT_FALSE(cloud->snapshots);
}

}  // namespace
}  // namespace nolvex
