/*
 * Installs the planner component when the installed tree is first asked for and keeps the folder,
 * log and outcome in one function-local static. installedPrefix() and installLog() both read that
 * static, so either may come first. The install goes through runProgram(), which blocks until its
 * program ends or is killed.
 */
#include "InstalledTree.h"

#include <QTemporaryDir>
#include <memory>

namespace nolvex::testing {

namespace {

struct InstalledTree {
  QTemporaryDir prefix;
  QString log;
  bool installed = false;
};

InstalledTree& installedTree() {
  // The initialiser runs a single time, so a failed install is remembered too and is not retried.
  // Destroying the static at exit removes the temporary prefix.
  static const std::unique_ptr<InstalledTree> tree = [] {
    auto made = std::make_unique<InstalledTree>();
    const ProgramRun run = runProgram(
        QStringLiteral(NOLVEX_TEST_CMAKE_COMMAND),
        {QStringLiteral("--install"), QStringLiteral(NOLVEX_TEST_BINARY_DIR),
         QStringLiteral("--prefix"), made->prefix.path(), QStringLiteral("--component"),
         QStringLiteral("planner")});
    made->log = run.out + run.err;
    made->installed = made->prefix.isValid() && run.finished && run.exitCode == 0;
    return made;
  }();
  return *tree;
}

}  // namespace

QString installedPrefix() {
  const InstalledTree& tree = installedTree();
  return tree.installed ? tree.prefix.path() : QString();
}

QString installLog() { return installedTree().log; }

ProgramRun runProgram(const QString& program, const QStringList& arguments,
                      const QProcessEnvironment& environment) {
  ProgramRun run;
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  run.finished = process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit;
  // Still running here means the 30 s ran out. The kill lets the output so far be collected, while
  // finished stays false.
  if (process.state() != QProcess::NotRunning) {
    process.kill();
    process.waitForFinished();
  }
  run.exitCode = process.exitCode();
  run.out = QString::fromUtf8(process.readAllStandardOutput());
  run.err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

QProcessEnvironment plainLoaderEnvironment() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"LD_LIBRARY_PATH", "LD_PRELOAD", "LD_AUDIT"}) {
    environment.remove(QString::fromLatin1(name));
  }
  return environment;
}

}  // namespace nolvex::testing
