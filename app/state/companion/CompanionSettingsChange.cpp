/*
 * Applies one change by reading the store's current record, copying it with the change and writing
 * the copy back.
 */
#include "state/companion/CompanionSettingsChange.h"

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "models/companion/CompanionSettings.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"

namespace nolvex {

void storeCompanionChange(Container& container, const CompanionSettingsChange& change,
                          const QString& what) {
  SettingsStore& store = container.read(taskRepositoryProvider)->settings();
  const Result<CompanionSettings> current = store.companionSettings();
  // Without the current record the change has no base: writing it onto defaults would replace the
  // other stored values.
  if (!current) {
    printDiagnostic(QStringLiteral("could not read the settings to store ") + what,
                    current.error());
    return;
  }
  const Status stored = store.setCompanionSettings(current.value().copyWith(change));
  if (!stored) printDiagnostic(QStringLiteral("could not store ") + what, stored.error());
}

}  // namespace nolvex
