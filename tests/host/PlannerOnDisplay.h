#pragma once
// The installed planner started as a user starts it on a fresh desktop session: a virtual X
// display, a private session bus, and a home folder of its own that the planner's files go in.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "support/HelperProcesses.h"

namespace nolvex::testing {

class PlannerOnDisplay {
 public:
  // Starts the installed program on a display with a screen of that size ("640x480x24").
  explicit PlannerOnDisplay(const QString& screen);
  ~PlannerOnDisplay();

  // Why the planner could not be started; empty once it runs.
  const QString& problem() const { return problem_; }
  QString display() const { return display_.display(); }
  QProcess& process() { return planner_; }
  // The planner's application-support folder in the fresh home.
  QString supportFolder() const;
  // Waits (at most timeoutMs) until a window of that "<title>|<class instance>" is shown; the
  // windows last seen otherwise.
  bool waitForWindow(const QString& expected, QStringList* seen, int timeoutMs = 30000);
  // Runs xdotool on the planner's display; its exit code, or -1 when it did not finish.
  int xdotool(const QStringList& arguments);

 private:
  VirtualDisplay display_;
  PrivateSessionBus bus_;
  QTemporaryDir home_;
  QProcessEnvironment environment_;
  QProcess planner_;
  QString problem_;
};

}  // namespace nolvex::testing
