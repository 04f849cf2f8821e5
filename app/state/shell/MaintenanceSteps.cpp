/*
 * Builds the ordered list of maintenance steps as named closures over the task repository.
 * Repository operations go through one helper that turns a failed Status into a printed
 * diagnostic, so a failure there does not keep the later steps from running. The first step is
 * different: it calls start on a shared object that its closure keeps alive.
 */
#include "state/shell/MaintenanceSteps.h"

#include <memory>

#include "core/Diagnostics.h"
#include "state/notifications/NotificationService.h"
#include "state/repository/MaintenanceStore.h"
#include "state/repository/TaskRepository.h"
#include "state/shell/AutoStateSlices.h"

namespace nolvex {

namespace {

using RepositoryStep = Status (*)(TaskRepository&, Container&);

// A repository operation as a step: a failure is printed and ends only this step of this pass.
MaintenanceStep repositoryStep(const QString& name, std::shared_ptr<TaskRepository> repository,
                               Container& container, RepositoryStep operation) {
  // The name and the repository are captured by value, so the step keeps the repository alive. The
  // container is captured by reference and must outlive every copy of the step.
  return {name, [name, repository, &container, operation] {
            if (Status outcome = operation(*repository, container); !outcome) {
              printDiagnostic(
                  QStringLiteral("maintenance step ") + name + QStringLiteral(" failed"),
                  outcome.error());
            }
          }};
}

}  // namespace

const Cell<QList<MaintenanceStep>> maintenanceStepsProvider{
    "maintenanceStepsProvider", [](Ref& ref) {
      const auto repository = ref.watch(taskRepositoryProvider);
      Container& container = ref.container();
      // Made once per build of the list, so repeated passes call start on the same object.
      const auto autoStates = std::make_shared<AutoStateSlices>(repository);
      return QList<MaintenanceStep>{
          {QStringLiteral("syncAutoStates"), [autoStates] { autoStates->start(); }},
          repositoryStep(QStringLiteral("sweepAttachmentClearing"), repository, container,
                         [](TaskRepository& repo, Container&) {
                           return repo.maintenance().sweepAttachmentClearing();
                         }),
          repositoryStep(
              QStringLiteral("applyRetention"), repository, container,
              [](TaskRepository& repo, Container&) { return repo.maintenance().applyRetention(); }),
          repositoryStep(QStringLiteral("sweepNotifications"), repository, container,
                         [](TaskRepository& repo, Container& cells) {
                           // Read when the step runs, not watched, so each pass asks for the
                           // service afresh and the list does not depend on it.
                           return repo.maintenance().sweepNotifications(
                               cells.read(notificationServiceProvider));
                         }),
      };
    }};

}  // namespace nolvex
