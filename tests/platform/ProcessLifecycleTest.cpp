#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <csignal>
#include <cstdio>
#include <utility>

#include "AppMain.h"
#include "core/Clock.h"
#include "core/cells/Container.h"
#include "data/AppDatabase.h"
#include "desktop/QtFilePicker.h"
#include "mcp/McpCells.h"
#include "platform/CredentialStoreCell.h"
#include "platform/FilePicker.h"
#include "platform/InstanceHandOff.h"
#include "platform/MemoryCredentialStore.h"
#include "platform/PlatformCells.h"
#include "platform/TerminationSignals.h"
#include "state/backup/RestoreRun.h"
#include "state/imports/ImportWriteRun.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "support/FakeHttpClient.h"
#include "utils/backup/BackupArchive.h"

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
  QWidget* content() const { return content_.get(); }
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
  const auto window = std::make_shared<ReportingWindow>();
  registry->registerPlugin(QString::fromLatin1(WindowManager::kChannel), window);
  container.overrideWith(platformRegistryProvider,
                         std::shared_ptr<const PlatformRegistry>(registry));

  // The desktop's own file dialogs, as the planner opens them.
  registry->registerPlugin(QString::fromLatin1(FilePicker::kChannel),
                           std::make_shared<plugins::QtFilePicker>());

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
  if (qEnvironmentVariable("NOLVEX_HELPER_STATE") == QStringLiteral("dialog")) {
    // The window up and active, and an open dialog over it, as when a user picks a file.
    QWidget* content = window->content();
    content->resize(900, 600);
    content->show();
    QApplication::setActiveWindow(content);
    QTimer::singleShot(0, &container, [&container] {
      platformPlugin<FilePicker>(container)->openFiles(
          {QStringLiteral("Import calendar"), {QStringLiteral("ics")}, false},
          [](const QStringList& paths) {
            say(paths.isEmpty() ? QStringLiteral("dialog cancelled")
                                : QStringLiteral("dialog chose"));
          });
    });
    auto* watch = new QTimer(&container);
    QObject::connect(watch, &QTimer::timeout, [watch] {
      if (!QApplication::activeModalWidget()) return;
      watch->stop();
      say(QStringLiteral("dialog open"));
    });
    watch->start(20);
  }
  if (qEnvironmentVariable("NOLVEX_HELPER_STATE") == QStringLiteral("restore")) {
    // A restore unpacking, as after "Restore and close Nolvex".
    auto told = std::make_shared<bool>(false);
    restoreFromArchive(
        container, qEnvironmentVariable("NOLVEX_HELPER_ARCHIVE"),
        [told](double) {
          if (std::exchange(*told, true)) return;
          say(QStringLiteral("unpacking"));
        },
        [](const RestoreOutcome& outcome) {
          say(QStringLiteral("restore answered ") + outcome.message);
        });
  }
  if (qEnvironmentVariable("NOLVEX_HELPER_STATE") == QStringLiteral("import")) {
    // An import writing over turns of the event loop, owned by the window as the progress card's
    // job is, with far more rows than it will get to write.
    const auto repository = container.read(taskRepositoryProvider);
    ImportPhase rows{[] { return qsizetype{1'000'000}; },
                     [repository](WriteStep&, qsizetype unit) {
                       const auto made = repository->tasks().createUnscheduled(
                           QStringLiteral("Imported %1").arg(unit));
                       return made ? Status::success() : Status::failure(made.error());
                     }};
    auto* run = new ImportWriteRun(repository, ImportWrite{QStringLiteral("Import Big.ics"), {rows}},
                                   window->content());
    auto told = std::make_shared<bool>(false);
    QObject::connect(run, &ImportWriteRun::progressed, [told](double) {
      if (!std::exchange(*told, true)) say(QStringLiteral("importing"));
    });
    run->start();
  }
  const int code = QApplication::exec();
  say(QStringLiteral("ended %1").arg(code));
}

class PlannerProcess {
 public:
  // A run on root's folder, with more of its environment (its state, another runtime folder).
  PlannerProcess(const QString& root, const QStringList& arguments,
                 const QMap<QString, QString>& more = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("NOLVEX_HELPER_ROOT"), root);
    environment.insert(QStringLiteral("NOLVEX_HELPER_ARGUMENTS"), arguments.join(QLatin1Char('\n')));
    for (auto it = more.begin(); it != more.end(); ++it) environment.insert(it.key(), it.value());
    process_.setProcessEnvironment(environment);
    // Its diagnostics among its lines.
    process_.setProcessChannelMode(QProcess::MergedChannels);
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

// The database reads whole and its write-ahead log was folded back: it was closed in order.
void expectClosedWhole(const QString& database) {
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
}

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
  expectClosedWhole(database);

  // The next start is the first again.
  PlannerProcess next(root.path(), {});
  ASSERT_TRUE(next.waitForLine(QStringLiteral("ready"))) << next.output().toStdString();
  next.process().terminate();
  EXPECT_TRUE(next.finish());
}

QString privateFolder(const QTemporaryDir& dir, const QString& name) {
  const QString folder = dir.filePath(name);
  QDir().mkpath(folder);
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return folder;
}

// Two starts on one data folder with different runtime folders cannot meet through a socket;
// the lock in the data folder itself still keeps the second from running.
TEST(ProcessLifecycleTest, ASecondStartWithAnotherRuntimeFolderEndsAndLeavesTheFolderAlone) {
  QTemporaryDir root;
  QTemporaryDir runtimes;
  const QString support = *RootedAppFolders(root.path()).applicationSupport();
  const QString endpoint = support + QStringLiteral("/mcp_endpoint.json");

  PlannerProcess first(
      root.path(), {},
      {{QStringLiteral("XDG_RUNTIME_DIR"), privateFolder(runtimes, QStringLiteral("a"))}});
  ASSERT_TRUE(first.waitForLine(QStringLiteral("ready"))) << first.output().toStdString();
  QFile written(endpoint);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const QByteArray firstEndpoint = written.readAll();
  written.close();

  PlannerProcess second(
      root.path(), {QStringLiteral("--share"), QStringLiteral("nolvex://s/2")},
      {{QStringLiteral("XDG_RUNTIME_DIR"), privateFolder(runtimes, QStringLiteral("b"))}});
  ASSERT_TRUE(second.finish()) << second.output().toStdString();
  EXPECT_EQ(second.process().exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.process().exitCode(), 0);
  EXPECT_TRUE(second.lines().contains(QStringLiteral("handed off")));
  EXPECT_TRUE(second.output().contains(
      QStringLiteral("Nolvex: another planner runs on this folder — it did not answer, so this "
                     "one ends")))
      << second.output().toStdString();
  EXPECT_FALSE(second.lines().contains(QStringLiteral("ready")));
  // The first planner's endpoint file is its own still, and it runs on.
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), firstEndpoint);
  EXPECT_EQ(first.process().state(), QProcess::Running);
  first.process().terminate();
  EXPECT_TRUE(first.finish());
}

// A logout while a restore unpacks stops the unpacking: the run ends at once and in order, and
// neither the folder nor a staging folder beside it holds anything of the archive.
TEST(ProcessLifecycleTest, ASignalWhileARestoreUnpacksEndsTheRunAndLeavesNoHalfRestore) {
  QTemporaryDir source;
  const QString archived = source.filePath(QStringLiteral("archived"));
  QDir().mkpath(archived + QStringLiteral("/attachments"));
  {
    AppDatabase database(std::make_shared<RootedAppFolders>(source.filePath(QStringLiteral("db"))),
                         std::make_shared<FixedClock>(QDateTime::currentDateTime()));
    ASSERT_TRUE(database.open().ok());
    database.close();
    ASSERT_TRUE(QFile::copy(database.filePath(), archived + QStringLiteral("/tarpin.sqlite")));
  }
  // Many files, each made durable as it is unpacked: enough to be caught in the middle.
  for (int i = 0; i < 400; ++i) {
    QFile file(archived + QStringLiteral("/attachments/%1.bin").arg(i));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(256 * 1024, static_cast<char>(i)));
  }
  const BackupLayout layout{QStringLiteral("tarpin.sqlite"), {}, {}};
  const QString archive = source.filePath(QStringLiteral("backup.zip"));
  ASSERT_TRUE(BackupArchive::write(archived, layout, ArchiveScope::whole, archive).ok());

  QTemporaryDir root;
  const QString support = *RootedAppFolders(root.path()).applicationSupport();
  PlannerProcess planner(root.path(), {},
                         {{QStringLiteral("NOLVEX_HELPER_STATE"), QStringLiteral("restore")},
                          {QStringLiteral("NOLVEX_HELPER_ARCHIVE"), archive}});
  ASSERT_TRUE(planner.waitForLine(QStringLiteral("unpacking"))) << planner.output().toStdString();
  planner.process().terminate();
  ASSERT_TRUE(planner.finish());
  EXPECT_EQ(planner.process().exitStatus(), QProcess::NormalExit) << planner.output().toStdString();
  EXPECT_EQ(planner.process().exitCode(), 0) << planner.output().toStdString();
  EXPECT_FALSE(QFileInfo::exists(support + QStringLiteral("/attachments")));
  EXPECT_EQ(QDir(QFileInfo(support).absolutePath())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QFileInfo(support).fileName()});
  expectClosedWhole(support + QStringLiteral("/tarpin.sqlite"));
}

// A logout while an import writes its rows ends the run at once and in order, and the import's
// step is rolled back whole: the planner holds none of its rows afterwards.
TEST(ProcessLifecycleTest, ASignalWhileAnImportWritesEndsTheRunAndKeepsNothingOfIt) {
  QTemporaryDir root;
  const QString support = *RootedAppFolders(root.path()).applicationSupport();
  PlannerProcess planner(root.path(), {},
                         {{QStringLiteral("NOLVEX_HELPER_STATE"), QStringLiteral("import")}});
  ASSERT_TRUE(planner.waitForLine(QStringLiteral("importing"))) << planner.output().toStdString();
  planner.process().terminate();
  ASSERT_TRUE(planner.finish());
  EXPECT_EQ(planner.process().exitStatus(), QProcess::NormalExit) << planner.output().toStdString();
  EXPECT_EQ(planner.process().exitCode(), 0) << planner.output().toStdString();
  expectClosedWhole(support + QStringLiteral("/tarpin.sqlite"));
  AppDatabase database(std::make_shared<RootedAppFolders>(root.path()),
                       std::make_shared<FixedClock>(QDateTime::currentDateTime()));
  ASSERT_TRUE(database.open().ok());
  const auto tasks = database.getAllBlocks();
  ASSERT_TRUE(tasks.ok());
  EXPECT_TRUE(tasks->empty()) << tasks->size() << " imported rows were kept";
}

// A logout or Ctrl+C while a file dialog is open (a loop of its own, over a dialog that its
// window owns) ends the run as an ordinary quit does, instead of freeing the dialog twice.
TEST(ProcessLifecycleTest, ASignalWhileAFileDialogIsOpenEndsTheRunAsAnOrdinaryQuit) {
  // What an ordinary quit leaves of the endpoint file.
  QTemporaryDir plainRoot;
  PlannerProcess plain(plainRoot.path(), {});
  ASSERT_TRUE(plain.waitForLine(QStringLiteral("ready"))) << plain.output().toStdString();
  plain.process().terminate();
  ASSERT_TRUE(plain.finish());
  const bool endpointKept = QFile::exists(*RootedAppFolders(plainRoot.path()).applicationSupport() +
                                          QStringLiteral("/mcp_endpoint.json"));

  for (const int signalNumber : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signalNumber);
    QTemporaryDir root;
    const QString support = *RootedAppFolders(root.path()).applicationSupport();
    PlannerProcess planner(root.path(), {},
                           {{QStringLiteral("NOLVEX_HELPER_STATE"), QStringLiteral("dialog")}});
    ASSERT_TRUE(planner.waitForLine(QStringLiteral("dialog open")))
        << planner.output().toStdString();
    ASSERT_EQ(::kill(static_cast<pid_t>(planner.process().processId()), signalNumber), 0);
    ASSERT_TRUE(planner.finish());
    EXPECT_EQ(planner.process().exitStatus(), QProcess::NormalExit)
        << planner.output().toStdString();
    EXPECT_EQ(planner.process().exitCode(), 0) << planner.output().toStdString();
    const QStringList lines = planner.lines();
    EXPECT_TRUE(lines.contains(QStringLiteral("dialog cancelled")))
        << planner.output().toStdString();
    EXPECT_LT(lines.indexOf(QStringLiteral("window destroyed")),
              lines.indexOf(QStringLiteral("ended 0")));
    EXPECT_NE(lines.indexOf(QStringLiteral("window destroyed")), -1);
    EXPECT_EQ(QFile::exists(support + QStringLiteral("/mcp_endpoint.json")), endpointKept);
    expectClosedWhole(support + QStringLiteral("/tarpin.sqlite"));
  }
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
