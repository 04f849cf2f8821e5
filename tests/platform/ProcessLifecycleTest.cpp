#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <csignal>
#include <cstdio>

#include "AppMain.h"
#include "core/cells/Container.h"
#include "mcp/McpCells.h"
#include "platform/CredentialStoreCell.h"
#include "platform/InstanceHandOff.h"
#include "platform/MemoryCredentialStore.h"
#include "platform/PlatformCells.h"
#include "platform/TerminationSignals.h"
#include "support/FakeHttpClient.h"

namespace nolvex {
namespace {

// What the helper run tells the test, one line at a time.
void say(const QString& line) {
  std::printf("%s\n", line.toUtf8().constData());
  std::fflush(stdout);
}

// A window that keeps the root view it is given and reports what is asked of it.
class ReportingWindow final : public WindowManager {
 public:
  bool isAvailable() const override { return true; }
  void ensureInitialized() override {}
  void waitUntilReadyToShow(const WindowOptions&, std::function<void()>) override {}
  void setIcon(const QString&) override {}
  void setContent(QWidget* content) override { content_.reset(content); }
  void show() override { say(QStringLiteral("window shown")); }
  void focus() override {}
  void restore() override {}
  bool isFocused() const override { return false; }
  bool isMinimized() const override { return false; }
  bool isVisible() const override { return false; }
  void destroy() override {
    content_.reset();
    say(QStringLiteral("window destroyed"));
  }

 private:
  std::unique_ptr<QWidget> content_;
};

// Not a test of its own: the planner as one process runs it, started by the tests below with
// its folder and arguments in the environment.
TEST(ProcessLifecycleHelper, DISABLED_RunsThePlannerUntilItEnds) {
  const QString root = qEnvironmentVariable("NOLVEX_HELPER_ROOT");
  ASSERT_FALSE(root.isEmpty());
  QStringList arguments = qEnvironmentVariable("NOLVEX_HELPER_ARGUMENTS").split(QLatin1Char('\n'));
  arguments.removeAll(QString());
  Container container;
  container.overrideWith(appFoldersProvider, std::shared_ptr<const AppFolders>(
                                                 std::make_shared<RootedAppFolders>(root)));
  container.overrideWith(httpClientProvider,
                         std::shared_ptr<HttpClient>(std::make_shared<testing::FakeHttpClient>()));
  container.overrideWith(credentialStoreProvider,
                         std::shared_ptr<CredentialStore>(std::make_shared<MemoryCredentialStore>()));
  auto registry = std::make_shared<PlatformRegistry>();
  registry->registerPlugin(QString::fromLatin1(WindowManager::kChannel),
                           std::make_shared<ReportingWindow>());
  container.overrideWith(platformRegistryProvider,
                         std::shared_ptr<const PlatformRegistry>(registry));

  if (!appMain(container, arguments)) {
    say(QStringLiteral("handed off"));
    return;
  }
  QObject::connect(container.read(instanceHandOffProvider).get(),
                   &InstanceHandOff::argumentsReceived, [](const QStringList& received) {
                     say(QStringLiteral("received ") + received.join(QLatin1Char('|')));
                   });
  ASSERT_TRUE(container.read(mcpControllerProvider).enable().ok());
  say(QStringLiteral("ready"));
  const int code = QApplication::exec();
  say(QStringLiteral("ended %1").arg(code));
}

class PlannerProcess {
 public:
  PlannerProcess(const QString& root, const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("NOLVEX_HELPER_ROOT"), root);
    environment.insert(QStringLiteral("NOLVEX_HELPER_ARGUMENTS"), arguments.join(QLatin1Char('\n')));
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--gtest_also_run_disabled_tests"),
                    QStringLiteral("--gtest_filter=ProcessLifecycleHelper.*")});
  }
  ~PlannerProcess() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished();
    }
  }

  // Waits for the line (up to 30 s); everything read stays in output().
  bool waitForLine(const QString& line) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (!lines().contains(line)) {
      if (elapsed.elapsed() > 30000 || process_.state() == QProcess::NotRunning) {
        output_ += QString::fromUtf8(process_.readAllStandardOutput());
        return lines().contains(line);
      }
      if (process_.waitForReadyRead(100)) output_ += QString::fromUtf8(process_.readAllStandardOutput());
    }
    return true;
  }
  bool finish() {
    const bool finished = process_.waitForFinished(30000);
    output_ += QString::fromUtf8(process_.readAllStandardOutput());
    return finished;
  }
  QStringList lines() const { return output_.split(QLatin1Char('\n')); }
  const QString& output() const { return output_; }
  QProcess& process() { return process_; }

 private:
  QProcess process_;
  QString output_;
};

TEST(ProcessLifecycleTest, ASecondStartHandsOffAndATerminationSignalEndsTheRunInOrder) {
  QTemporaryDir root;
  const QString support = *RootedAppFolders(root.path()).applicationSupport();
  const QString endpoint = support + QStringLiteral("/mcp_endpoint.json");
  const QString database = support + QStringLiteral("/tarpin.sqlite");

  PlannerProcess first(root.path(), {});
  ASSERT_TRUE(first.waitForLine(QStringLiteral("ready"))) << first.output().toStdString();
  EXPECT_TRUE(QFile::exists(endpoint));

  PlannerProcess second(root.path(), {QStringLiteral("--share"), QStringLiteral("nolvex://s/1")});
  ASSERT_TRUE(second.finish());
  EXPECT_TRUE(second.lines().contains(QStringLiteral("handed off"))) << second.output().toStdString();
  EXPECT_EQ(second.process().exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.process().exitCode(), 0);
  ASSERT_TRUE(first.waitForLine(QStringLiteral("received --share|nolvex://s/1")))
      << first.output().toStdString();
  EXPECT_TRUE(first.lines().contains(QStringLiteral("window shown")));
  // The endpoint file still names the first planner, the only one that ran.
  EXPECT_TRUE(QFile::exists(endpoint));

  // What a session logout sends.
  first.process().terminate();
  ASSERT_TRUE(first.finish());
  EXPECT_EQ(first.process().exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(first.process().exitCode(), 0) << first.output().toStdString();
  const QStringList lines = first.lines();
  EXPECT_LT(lines.indexOf(QStringLiteral("window destroyed")),
            lines.indexOf(QStringLiteral("ended 0")));
  // Left for the next start, as the server was on.
  EXPECT_TRUE(QFile::exists(endpoint));
  // The database was closed: its write-ahead log was folded back and removed, and it reads whole.
  EXPECT_FALSE(QFile::exists(database + QStringLiteral("-wal")));
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open_v2(database.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr),
            SQLITE_OK);
  sqlite3_stmt* check = nullptr;
  sqlite3_prepare_v2(raw, "PRAGMA integrity_check", -1, &check, nullptr);
  ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
  sqlite3_finalize(check);
  sqlite3_close(raw);

  // The next start is the first again.
  PlannerProcess next(root.path(), {});
  ASSERT_TRUE(next.waitForLine(QStringLiteral("ready"))) << next.output().toStdString();
  next.process().terminate();
  EXPECT_TRUE(next.finish());
}

TEST(TerminationSignalsTest, EachSignalArrivesOnTheEventLoopOnce) {
  for (const int signalNumber : {SIGTERM, SIGINT}) {
    TerminationSignals watcher;
    ASSERT_TRUE(watcher.isWatching());
    QList<int> requested;
    QObject::connect(&watcher, &TerminationSignals::requested,
                     [&](int number) { requested << number; });
    ASSERT_EQ(std::raise(signalNumber), 0);
    QElapsedTimer elapsed;
    elapsed.start();
    while (requested.isEmpty() && elapsed.elapsed() < 10000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    EXPECT_EQ(requested, QList<int>{signalNumber});
    // Only one watcher at a time can own the handlers.
    TerminationSignals second;
    EXPECT_FALSE(second.isWatching());
  }
}

}  // namespace
}  // namespace nolvex
