#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include "core/motion/MotionCells.h"
#include "data/AppDatabase.h"
#include "data/DatabaseProvider.h"
#include "mcp/McpCells.h"
#include "mcp/McpKeyKeeper.h"
#include "mcp/RawHttpClient.h"
#include "platform/CredentialStoreCell.h"
#include "platform/MemoryCredentialStore.h"
#include "screens/AutomaticBackup.h"
#include "state/backup/BackupLayoutCell.h"
#include "state/settings/SettingsBindings.h"
#include "support/AppFixture.h"
#include "support/FakeHttpClient.h"
#include "utils/backup/BackupArchive.h"
#include "utils/backup/ZipReader.h"

namespace nolvex {
namespace {

using testing::pingStatus;

// A machine without a keyring: every read and write is refused, as the desktop's store refuses
// them without a Secret Service.
class NoKeyring final : public CredentialStore {
 public:
  void write(const QString&, const QString&, const QString&, Done done) override {
    if (done) done(Status::failure(QStringLiteral("no keyring")));
  }
  void read(const QString&, const QString&, ReadDone done) override {
    if (done) done(Result<std::optional<QString>>::failure(QStringLiteral("no keyring")));
  }
  void remove(const QString&, const QString&, Done done) override {
    if (done) done(Status::failure(QStringLiteral("no keyring")));
  }
};

// A keyring that answers reads only when the test says so, as one being unlocked does.
class SlowKeyring final : public CredentialStore {
 public:
  void write(const QString& service, const QString& account, const QString& secret,
             Done done) override {
    kept.write(service, account, secret, std::move(done));
  }
  void read(const QString& service, const QString& account, ReadDone done) override {
    waiting.push_back([this, service, account, done] { kept.read(service, account, done); });
  }
  void remove(const QString& service, const QString& account, Done done) override {
    kept.remove(service, account, std::move(done));
  }
  void answer() {
    for (const auto& reply : std::exchange(waiting, {})) reply();
  }

  MemoryCredentialStore kept;
  std::vector<std::function<void()>> waiting;
};

QByteArray bytesOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

unsigned modeOf(const QString& path) {
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) return 0;
  return info.st_mode & 07777;
}

// Starts of the planner on one data folder, one after another, each with a container of its own
// as a new process makes it, and the same keyring.
class McpKeyTest : public ::testing::Test {
 protected:
  Container& start(std::shared_ptr<CredentialStore> keyring) {
    run_.reset();
    testing::drainEvents();
    run_ = std::make_unique<Container>();
    Container& run = *run_;
    bindStoredSettings(run);
    bindBackupLayout(run);
    run.overrideWith(clockProvider, std::shared_ptr<const Clock>(std::make_shared<FixedClock>(
                                        testing::defaultTestNow())));
    run.overrideWith(motionEnabledProvider, false);
    run.overrideWith(appFoldersProvider, std::shared_ptr<const AppFolders>(
                                             std::make_shared<RootedAppFolders>(root_.path())));
    run.overrideWith(httpClientProvider,
                     std::shared_ptr<HttpClient>(std::make_shared<testing::FakeHttpClient>()));
    run.overrideWith(credentialStoreProvider, std::move(keyring));
    return run;
  }
  // The end of a run as a quit ends it.
  void quit() {
    run_->read(mcpControllerProvider).stopForQuit();
    run_.reset();
    testing::drainEvents();
  }
  McpController& controller() { return run_->read(mcpControllerProvider); }
  QString support() const { return *RootedAppFolders(root_.path()).applicationSupport(); }
  QString endpointPath() const { return QDir(support()).filePath("mcp_endpoint.json"); }
  QString keyPath() const { return QDir(support()).filePath("mcp_key.json"); }
  // The database's own bytes, its write-ahead log included.
  QByteArray databaseBytes() const {
    const QString database = QDir(support()).filePath(QString::fromLatin1(AppDatabase::kFileName));
    return bytesOf(database) + bytesOf(database + "-wal");
  }

  QTemporaryDir root_;
  std::unique_ptr<Container> run_;
};

TEST_F(McpKeyTest, AnAgentConfiguredOnceKeepsWorkingAcrossStartsUntilANewKeyIsMade) {
  struct Case {
    const char* machine;
    std::shared_ptr<CredentialStore> keyring;
    bool keyringKeepsIt;
  };
  const auto keyring = std::make_shared<MemoryCredentialStore>();
  for (const Case& c : {Case{"keyring", keyring, true},
                        Case{"no keyring", std::make_shared<NoKeyring>(), false}}) {
    QDir(root_.path()).removeRecursively();
    QDir().mkpath(root_.path());

    start(c.keyring);
    ASSERT_TRUE(controller().enable()) << c.machine;
    const McpStatus first = controller().state();
    ASSERT_TRUE(first.running && first.token) << c.machine;
    const QString key = *first.token;
    // Where the key is kept: the keyring, or else the owner-only file; never the database.
    EXPECT_EQ(QFile::exists(keyPath()), !c.keyringKeepsIt) << c.machine;
    if (c.keyringKeepsIt) {
      EXPECT_EQ(keyring->find(McpKeyKeeper::kKeyringService, McpKeyKeeper::kKeyringEntry), key);
    } else {
      EXPECT_EQ(modeOf(keyPath()), 0600u) << c.machine;
      EXPECT_TRUE(bytesOf(keyPath()).contains(key.toLatin1())) << c.machine;
    }
    EXPECT_FALSE(run_->read(databaseProvider)->getAppStats().value().value().mcpToken);
    EXPECT_FALSE(databaseBytes().contains(key.toLatin1())) << c.machine;
    quit();
    // The endpoint file stays for agents that read it, owner-only.
    ASSERT_TRUE(QFile::exists(endpointPath())) << c.machine;
    EXPECT_EQ(modeOf(endpointPath()), 0600u) << c.machine;
    EXPECT_TRUE(bytesOf(endpointPath()).contains(key.toLatin1())) << c.machine;

    // The next start serves again, with the same key, on its own.
    start(c.keyring);
    const McpStatus second = controller().state();
    ASSERT_TRUE(second.running) << c.machine;
    EXPECT_EQ(second.token, key) << c.machine;
    EXPECT_TRUE(bytesOf(endpointPath()).contains(("\"url\": \"" + *second.url + "\"").toUtf8()));
    EXPECT_TRUE(bytesOf(endpointPath()).contains(key.toLatin1())) << c.machine;
    EXPECT_EQ(pingStatus(*second.url, key), 200) << c.machine;

    // Only "New key" changes it, for this run and the next.
    ASSERT_TRUE(controller().regenerateToken()) << c.machine;
    const QString renewed = *controller().state().token;
    EXPECT_NE(renewed, key);
    EXPECT_EQ(pingStatus(*controller().state().url, key), 401) << c.machine;
    quit();
    start(c.keyring);
    EXPECT_EQ(controller().state().token, renewed) << c.machine;

    // Switched off, the file goes; switched on in a later run, the key is still the same.
    ASSERT_TRUE(controller().disable()) << c.machine;
    EXPECT_FALSE(QFile::exists(endpointPath())) << c.machine;
    quit();
    start(c.keyring);
    EXPECT_FALSE(controller().state().running) << c.machine;
    ASSERT_TRUE(controller().enable()) << c.machine;
    EXPECT_EQ(controller().state().token, renewed) << c.machine;
    quit();
  }
}

TEST_F(McpKeyTest, AKeyringThatAnswersLateHoldsTheStartUntilItHasAnswered) {
  const QString kept = QString(64, QLatin1Char('c'));
  auto keyring = std::make_shared<SlowKeyring>();
  keyring->kept.write(McpKeyKeeper::kKeyringService, McpKeyKeeper::kKeyringEntry, kept, {});

  start(keyring);
  // Switched on by the user before the keyring has answered: the server starts once it has.
  ASSERT_TRUE(controller().enable());
  EXPECT_FALSE(controller().state().running);
  EXPECT_FALSE(QFile::exists(endpointPath()));
  keyring->answer();
  ASSERT_TRUE(controller().state().running);
  EXPECT_EQ(controller().state().token, kept);
  quit();

  // With the switch stored on, the start waits the same way; switched off meanwhile, it stays off.
  start(keyring);
  EXPECT_FALSE(controller().state().running);
  ASSERT_TRUE(controller().disable());
  keyring->answer();
  EXPECT_FALSE(controller().state().running);
  ASSERT_TRUE(controller().enable());
  EXPECT_EQ(controller().state().token, kept);
  quit();
}

TEST_F(McpKeyTest, AKeyFileThatHoldsNoKeyIsPassedOverForTheKeyring) {
  const QString kept = QString(64, QLatin1Char('d'));
  auto keyring = std::make_shared<MemoryCredentialStore>();
  keyring->write(McpKeyKeeper::kKeyringService, McpKeyKeeper::kKeyringEntry, kept, {});
  for (const QByteArray& text :
       {QByteArray("{\"token\": \"short\"}"), QByteArray("not json"),
        QByteArray("{\"token\": \"" + QByteArray(64, 'D') + "\"}")}) {
    ASSERT_TRUE(QDir().mkpath(support()));
    QFile file(keyPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();
    start(keyring);
    ASSERT_TRUE(controller().enable());
    EXPECT_EQ(controller().state().token, kept) << text.toStdString();
    quit();
  }
}

TEST_F(McpKeyTest, ABackupArchiveCarriesNeitherTheKeyNorTheEndpointFile) {
  start(std::make_shared<NoKeyring>());
  ASSERT_TRUE(controller().enable());
  const QByteArray key = controller().state().token->toLatin1();
  ASSERT_TRUE(QFile::exists(keyPath()));
  ASSERT_TRUE(QFile::exists(endpointPath()));
  QFile content(QDir(support()).filePath("notes.txt"));
  ASSERT_TRUE(content.open(QIODevice::WriteOnly));
  content.write("kept");
  content.close();

  const QString target = QDir(root_.path()).filePath("backup.zip");
  ASSERT_TRUE(BackupArchive::write(support(), run_->read(backupLayoutProvider),
                                   ArchiveScope::whole, target));
  auto archive = ZipReader::open(target);
  ASSERT_TRUE(archive.ok());
  QStringList names;
  const QString unpacked = QDir(root_.path()).filePath("unpacked");
  QDir().mkpath(unpacked);
  for (const ZipEntryInfo& entry : (*archive)->entries()) {
    names << entry.name;
    if (entry.isFolder) continue;
    const QString copy = QDir(unpacked).filePath(QString::number(entry.index));
    ASSERT_TRUE((*archive)->extractTo(entry, copy));
    EXPECT_FALSE(bytesOf(copy).contains(key)) << entry.name.toStdString();
  }
  EXPECT_TRUE(names.contains("notes.txt"));
  EXPECT_FALSE(names.contains("mcp_key.json"));
  EXPECT_FALSE(names.contains("mcp_endpoint.json"));
  quit();
}

}  // namespace
}  // namespace nolvex
