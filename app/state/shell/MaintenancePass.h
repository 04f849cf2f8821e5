#pragma once
// Runs the maintenance steps in order, skipping a step whose previous run has not finished yet.

#include <QList>
#include <QSet>
#include <QString>

#include "state/shell/MaintenanceSteps.h"

namespace nolvex {

class MaintenancePass {
 public:
  // Runs each step in order. A step that throws is printed and the others still run; a step
  // still running from an earlier pass (a pass started from inside it) is not started again.
  void run(const QList<MaintenanceStep>& steps);

  bool isRunning(const QString& stepName) const { return running_.contains(stepName); }

 private:
  void runOne(const MaintenanceStep& step);

  QSet<QString> running_;
};

}  // namespace nolvex
