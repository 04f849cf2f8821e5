/*
 * Runs the steps one after another within the call, with running_ naming those in progress as the
 * guard against re-entry.
 */
#include "state/shell/MaintenancePass.h"

#include <exception>

#include "core/Diagnostics.h"

namespace nolvex {

void MaintenancePass::run(const QList<MaintenanceStep>& steps) {
  for (const MaintenanceStep& step : steps) runOne(step);
}

void MaintenancePass::runOne(const MaintenanceStep& step) {
  // Steps are told apart by name alone, so two steps that share a name block each other while one
  // runs.
  if (!step.run || running_.contains(step.name)) return;
  running_.insert(step.name);
  const QString phrase = QStringLiteral("maintenance step %1 failed").arg(step.name);
  try {
    step.run();
  } catch (const std::exception& error) {
    printDiagnostic(phrase, QString::fromUtf8(error.what()));
  } catch (...) {
    printDiagnostic(phrase, QStringLiteral("unknown error"));
  }
  // Reached after a throw too, since both handlers end the exception. A name left behind would
  // keep its step from ever running again.
  running_.remove(step.name);
}

}  // namespace nolvex
