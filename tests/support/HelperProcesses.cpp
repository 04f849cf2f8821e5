/*
 * Runs helper servers that announce themselves with one printed line, each living as long as its
 * object. The LineServer constructor blocks until that line arrives, and an empty line stands for
 * a failed start. runOnVirtualDisplay() uses such a server to run the test executable as a child
 * process.
 */
#include "support/HelperProcesses.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace nolvex::testing {

LineServer::LineServer(const QString& program, const QStringList& arguments) {
  const QString path = QStandardPaths::findExecutable(program);
  if (path.isEmpty()) return;
  process_.setProcessChannelMode(QProcess::SeparateChannels);
  process_.start(path, arguments);
  if (!process_.waitForStarted(5000)) return;
  // Output may arrive in pieces, so this waits until a full line is there. The ten seconds apply
  // to each wait, not to the whole loop.
  while (!process_.canReadLine() && process_.waitForReadyRead(10000)) {
  }
  line_ = QString::fromUtf8(process_.readLine()).trimmed();
}

LineServer::~LineServer() {
  if (process_.state() == QProcess::NotRunning) return;
  process_.terminate();
  if (!process_.waitForFinished(3000)) process_.kill();
  // Also collects a killed process, so that the QProcess is not destroyed while it still runs.
  process_.waitForFinished(3000);
}

PrivateSessionBus::PrivateSessionBus()
    : LineServer(QStringLiteral("dbus-daemon"),
                 {QStringLiteral("--session"), QStringLiteral("--nofork"),
                  QStringLiteral("--print-address=1")}) {}

VirtualDisplay::VirtualDisplay(const QString& screen)
    : LineServer(QStringLiteral("Xvfb"),
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                  QStringLiteral("tcp"), QStringLiteral("-noreset"), QStringLiteral("-screen"),
                  QStringLiteral("0"), screen}) {}

QString VirtualDisplay::display() const {
  return firstLine().isEmpty() ? QString() : QStringLiteral(":") + firstLine();
}

// The exit code alone is not enough: a skipped test, or a filter matching nothing, also exits with
// 0.
bool DisplayRun::passedOneTest() const {
  return finished && exitCode == 0 && output.contains(QStringLiteral("[  PASSED  ] 1 test")) &&
         !output.contains(QStringLiteral("SKIPPED"));
}

DisplayRun runOnVirtualDisplay(const QString& gtestFilter) {
  DisplayRun run;
  // Declared before the child so that it is destroyed after it.
  VirtualDisplay display;
  if (display.display().isEmpty()) return run;
  run.ran = true;
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("DISPLAY", display.display());
  environment.insert("QT_QPA_PLATFORM", "xcb");
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=") + gtestFilter});
  run.finished = child.waitForFinished(60000);
  run.exitCode = child.exitCode();
  run.output = QString::fromUtf8(child.readAll());
  return run;
}

}  // namespace nolvex::testing
