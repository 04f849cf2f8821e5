/*
 * Drives an McpController through switching on, off, token renewal, restore, a failed write and
 * destruction, then compares four views of the outcome: the controller's state, the settings
 * store, the endpoint file and a real request to the server. The fixture puts its own store into
 * the container before a test first asks for the controller, so a test can prepare stored settings
 * beforehand or make writes fail later. States are copied before each transition because the old
 * URL and token are needed to probe the server afterwards. The last test leaves the controller out
 * and checks how the persistent store splits the switch from the token.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>

#include <sys/stat.h>

#include "data/DatabaseProvider.h"
#include "mcp/McpCells.h"
#include "mcp/McpKeyKeeper.h"
#include "mcp/RawHttpClient.h"
#include "platform/MemoryCredentialStore.h"
#include "state/repository/TaskRepository.h"
#include "support/AppFixture.h"

namespace nolvex {
namespace {

using testing::pingStatus;

// A memory store that can be told to refuse writes.
class TestStore final : public McpSettingsStore {
 public:
  Result<McpStoredSettings> read() const override { return memory.read(); }
  Status write(const McpSettingsChange& change) override {
    // Counted before the refusal check, so a refused attempt raises the number too. Writes made
    // straight through memory bypass both the count and the refusal.
    ++writes;
    if (refuseWrites) return Status::failure(QStringLiteral("database is read-only"));
    return memory.write(change);
  }
  // Dereferences the result unchecked, so it relies on the memory store's read succeeding.
  McpStoredSettings stored() const { return *memory.read(); }

  MemoryMcpSettingsStore memory;
  bool refuseWrites = false;
  int writes = 0;
};

class McpControllerTest : public testing::AppFixture {
 protected:
  // The store member is initialised before this body runs, so the container receives a real
  // pointer. The override has to come before the first controller() call, which is when stored
  // settings are acted on.
  McpControllerTest() {
    container().overrideWith(mcpSettingsStoreProvider, std::shared_ptr<McpSettingsStore>(store));
  }

  McpController& controller() { return container().read(mcpControllerProvider); }
  QString endpointPath() const { return QDir(supportFolder()).filePath("mcp_endpoint.json"); }
  // A file that can't be opened gives an empty array, so a missing file fails the text comparisons
  // instead of stopping the test.
  QByteArray endpointText() const {
    QFile file(endpointPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  std::shared_ptr<TestStore> store = std::make_shared<TestStore>();
};

TEST_F(McpControllerTest, FirstEnableMakesAndStoresATokenAndWritesThePrivateEndpointFile) {
  // The 42 ms make the padding visible: the file must say .042, not .42.
  clock().set(QDateTime(QDate(2025, 6, 10), QTime(10, 15, 0, 42)));
  ASSERT_TRUE(controller().enable());
  const McpStatus status = controller().state();
  ASSERT_TRUE(status.running && status.url && status.token);
  EXPECT_TRUE(QRegularExpression("^[0-9a-f]{64}$").match(*status.token).hasMatch());
  EXPECT_TRUE(
      QRegularExpression("^http://127\\.0\\.0\\.1:\\d+/mcp$").match(*status.url).hasMatch());
  EXPECT_TRUE(store->stored().enabled);
  EXPECT_EQ(store->stored().token, status.token);

  // Compares the whole text, which pins the key order, the two-space indent and the absence of a
  // final newline.
  EXPECT_EQ(endpointText(), QStringLiteral("{\n  \"url\": \"%1\",\n  \"token\": \"%2\",\n"
                                           "  \"updatedAt\": \"2025-06-10T10:15:00.042\"\n}")
                                .arg(*status.url, *status.token)
                                .toUtf8());
  struct stat info {};
  ASSERT_EQ(stat(QFile::encodeName(endpointPath()).constData(), &info), 0);
  // The mask drops the file type bits of st_mode, leaving only the permissions: read and write for
  // the owner, nothing for others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(pingStatus(*status.url, *status.token), 200);

  // Enabling again only refreshes the status: same server, nothing stored.
  const int writes = store->writes;
  ASSERT_TRUE(controller().enable());
  EXPECT_EQ(controller().state(), status);
  EXPECT_EQ(store->writes, writes);
}

TEST_F(McpControllerTest, DisableStopsTheServerRemovesTheFileAndKeepsTheToken) {
  ASSERT_TRUE(controller().enable());
  const McpStatus running = controller().state();
  ASSERT_TRUE(controller().disable());
  EXPECT_EQ(controller().state(), kMcpStopped);
  EXPECT_FALSE(QFile::exists(endpointPath()));
  EXPECT_FALSE(store->stored().enabled);
  EXPECT_EQ(store->stored().token, running.token);
  EXPECT_EQ(pingStatus(*running.url, *running.token), 0);

  ASSERT_TRUE(controller().enable());
  EXPECT_EQ(controller().state().token, running.token);

  // Off while already off still removes a left-over file and stores the switch off.
  ASSERT_TRUE(controller().disable());
  QFile leftOver(endpointPath());
  ASSERT_TRUE(leftOver.open(QIODevice::WriteOnly));
  leftOver.close();
  // The disable above already stored the switch as off. Turning it on behind the controller's back
  // means the last check can pass only if the second disable writes again.
  store->memory.write({.enabled = true, .token = std::nullopt});
  ASSERT_TRUE(controller().disable());
  EXPECT_FALSE(QFile::exists(endpointPath()));
  EXPECT_FALSE(store->stored().enabled);
}

TEST_F(McpControllerTest, RegeneratingRetiresTheOldToken) {
  ASSERT_TRUE(controller().enable());
  const McpStatus before = controller().state();
  ASSERT_TRUE(controller().regenerateToken());
  const McpStatus after = controller().state();
  ASSERT_TRUE(after.running && after.token);
  EXPECT_NE(after.token, before.token);
  EXPECT_EQ(store->stored().token, after.token);
  EXPECT_TRUE(store->stored().enabled);
  EXPECT_TRUE(endpointText().contains(after.token->toUtf8()));
  // Both tokens go to the current URL, so the 401 comes from a live server rejecting the old
  // token, not from a server that has gone.
  EXPECT_EQ(pingStatus(*after.url, *before.token), 401);
  EXPECT_EQ(pingStatus(*after.url, *after.token), 200);

  // While stopped only the stored token changes; the next start uses it.
  ASSERT_TRUE(controller().disable());
  ASSERT_TRUE(controller().regenerateToken());
  EXPECT_EQ(controller().state(), kMcpStopped);
  const std::optional<QString> stored = store->stored().token;
  EXPECT_NE(stored, after.token);
  ASSERT_TRUE(controller().enable());
  EXPECT_EQ(controller().state().token, stored);
}

TEST_F(McpControllerTest, RestoresASwitchedOnServerWhenFirstRead) {
  const QString token = QString(64, QLatin1Char('e'));
  // Has to precede the first controller() call in this test, since that read is what triggers the
  // restore.
  store->memory.write({.enabled = true, .token = token});
  // With the whole folder gone, the endpoint text checked below can exist only if the start
  // creates the folder again.
  ASSERT_TRUE(QDir(supportFolder()).removeRecursively());
  const McpStatus status = controller().state();
  ASSERT_TRUE(status.running);
  EXPECT_EQ(status.token, token);
  EXPECT_TRUE(endpointText().contains("\"updatedAt\": \"2025-06-10T10:15:00.000\""));
  EXPECT_EQ(pingStatus(*status.url, token), 200);

  EXPECT_TRUE(store->stored().enabled);
}

TEST_F(McpControllerTest, AFailedSwitchOnLeavesNoServerBehind) {
  store->refuseWrites = true;
  const Status enabled = controller().enable();
  EXPECT_FALSE(enabled);
  EXPECT_EQ(enabled.error(), "database is read-only");
  EXPECT_EQ(controller().state(), kMcpStopped);
  EXPECT_FALSE(QFile::exists(endpointPath()));
  // Nothing of the failed attempt is left running: a new attempt starts and stores afresh.
  store->refuseWrites = false;
  ASSERT_TRUE(controller().enable());
  EXPECT_TRUE(store->stored().enabled);
  EXPECT_TRUE(QFile::exists(endpointPath()));
}

TEST_F(McpControllerTest, EndingTheApplicationStopsTheServerButKeepsFileAndSwitch) {
  // Built by hand instead of read from the container, so the test decides when it is destroyed. It
  // shares the fixture's store and support folder, which lets the checks after its end look at
  // what it left.
  auto ending = std::make_unique<McpController>(
      store, McpEndpointFile(container().read(appFoldersProvider)), container().read(clockProvider),
      [] { return std::vector<McpTool>(); });
  ASSERT_TRUE(ending->enable());
  const McpStatus status = ending->state();
  ending.reset();
  // Lets pending events run before the probe, so closing work that was queued during destruction
  // gets its turn.
  testing::drainEvents();
  EXPECT_EQ(pingStatus(*status.url, *status.token), 0);
  EXPECT_TRUE(QFile::exists(endpointPath()));
  EXPECT_TRUE(store->stored().enabled);
}

class McpSettingsRowTest : public testing::AppFixture {};

TEST_F(McpSettingsRowTest, KeepsTheSwitchInTheSettingsRowAndTheTokenWithTheKeyKeeper) {
  auto db = container().read(databaseProvider);
  auto repository = container().read(taskRepositoryProvider);
  auto keyring = std::make_shared<MemoryCredentialStore>();
  // The keyring is shared with the second store below, which is how a token written here can be
  // found by the next run.
  KeptMcpSettingsStore store(repository, McpKeyKeeper::over(keyring, supportFolder()));
  EXPECT_FALSE(store.read()->enabled);
  EXPECT_FALSE(store.read()->token);
  const QString token = QString(64, QLatin1Char('a'));
  ASSERT_TRUE(store.write({.enabled = true, .token = token}));
  EXPECT_TRUE(store.read()->enabled);
  EXPECT_EQ(store.read()->token, token);
  EXPECT_TRUE(db->getAppStats().value().value().mcpEnabled);
  // The switch reached the settings row but the token did not, although both came in one write.
  EXPECT_FALSE(db->getAppStats().value().value().mcpToken);

  // The next run reads the key only when asked to.
  KeptMcpSettingsStore nextRun(repository, McpKeyKeeper::over(keyring, supportFolder()));
  EXPECT_TRUE(nextRun.read()->enabled);
  EXPECT_FALSE(nextRun.loaded());
  bool loaded = false;
  // No events are pumped before the check, so the callback must run before afterLoad returns. It
  // captures a local by reference, which also depends on that.
  nextRun.afterLoad([&] { loaded = true; });
  ASSERT_TRUE(loaded);
  EXPECT_EQ(nextRun.read()->token, token);
}

}  // namespace
}  // namespace nolvex
