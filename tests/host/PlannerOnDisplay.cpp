/*
 * Builds a private desktop session and runs the installed planner in it. The constructor checks
 * the install, display, bus and home folder in turn, and the first failure goes into problem_ and
 * ends the setup, so callers read problem() before anything else. The environment made there is
 * kept, because xdotool() must reach the same display as the planner. waitForWindow() polls the
 * display's windows for as long as the planner runs.
 */
#include "PlannerOnDisplay.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include "InstalledTree.h"
#include "X11Session.h"

namespace nolvex::testing {

PlannerOnDisplay::PlannerOnDisplay(const QString& screen) : display_(screen) {
  const QString prefix = installedPrefix();
  if (prefix.isEmpty()) {
    problem_ = QStringLiteral("not installed: ") + installLog();
    return;
  }
  if (display_.display().isEmpty()) {
    problem_ = QStringLiteral("Xvfb did not start");
    return;
  }
  if (bus_.firstLine().isEmpty()) {
    problem_ = QStringLiteral("dbus-daemon did not start");
    return;
  }
  const QString runtime = home_.path() + QStringLiteral("/runtime");
  if (!home_.isValid() || !QDir().mkpath(runtime)) {
    problem_ = QStringLiteral("no home folder");
    return;
  }
  // Owner-only access is what programs expect of XDG_RUNTIME_DIR; Qt warns about a folder with
  // wider permissions.
  QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  environment_ = plainLoaderEnvironment();
  QProcessEnvironment& environment = environment_;
  environment.insert(QStringLiteral("DISPLAY"), display_.display());
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus_.firstLine());
  environment.insert(QStringLiteral("HOME"), home_.path());
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
  environment.insert(QStringLiteral("NOLVEX_MEDIA_OUTPUT"), QStringLiteral("null"));
  // With these unset the planner falls back to the defaults under HOME, which keeps its files in
  // the temporary home and makes the path in supportFolder() hold.
  for (const char* folder : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
    environment.remove(QString::fromLatin1(folder));
  }
  planner_.setProcessEnvironment(environment);
  planner_.start(prefix + QStringLiteral("/bin/nolvex"), {});
  if (!planner_.waitForStarted(5000)) problem_ = QStringLiteral("the program did not start");
}

PlannerOnDisplay::~PlannerOnDisplay() {
  if (planner_.state() == QProcess::NotRunning) return;
  // This runs before the members are destroyed, so the display, bus and home folder are still
  // there while the planner ends.
  planner_.kill();
  planner_.waitForFinished(5000);
}

QString PlannerOnDisplay::supportFolder() const {
  return home_.path() + QStringLiteral("/.local/share/Nolvex/Nolvex Pro");
}

bool PlannerOnDisplay::waitForWindow(const QString& expected, QStringList* seen, int timeoutMs) {
  QElapsedTimer elapsed;
  elapsed.start();
  while (elapsed.elapsed() < timeoutMs && planner_.state() == QProcess::Running) {
    *seen = shownWindows(display_.display());
    // The match is on the whole "title|instance" entry, not on a part of it.
    if (seen->contains(expected)) return true;
    // Waiting on the process (not sleeping) notices an early exit and keeps what it printed.
    planner_.waitForFinished(100);
  }
  return false;
}

int PlannerOnDisplay::xdotool(const QStringList& arguments) {
  QProcess tool;
  tool.setProcessEnvironment(environment_);
  tool.start(QStringLiteral("xdotool"), arguments);
  // A failed start also ends here, since waitForFinished() returns false for a process that is not
  // running.
  if (!tool.waitForFinished(15000)) return -1;
  return tool.exitCode();
}

}  // namespace nolvex::testing
