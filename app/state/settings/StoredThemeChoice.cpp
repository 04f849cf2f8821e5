/*
 * Keeps the choice in memory in step with the settings row, fed both by the watch and by its own
 * successful writes.
 */
#include "state/settings/StoredThemeChoice.h"

#include "core/Diagnostics.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"

namespace nolvex {

StoredThemeChoice::StoredThemeChoice(std::shared_ptr<TaskRepository> repository)
    : repository_(std::move(repository)),
      watch_(repository_->settings().watchThemePack([this](Result<std::optional<QString>> choice) {
        // A failed read keeps the last known choice.
        if (choice.ok()) adopt(std::move(choice).value());
      })) {}

void StoredThemeChoice::setThemePackId(std::optional<QString> id) {
  if (id == id_) return;
  const Status written = repository_->settings().setThemePack(id);
  if (!written.ok()) {
    printDiagnostic(QStringLiteral("could not store the theme choice"), written.error());
    return;
  }
  adopt(std::move(id));
}

void StoredThemeChoice::adopt(std::optional<QString> id) {
  // The watch may deliver a value just written here; the comparison keeps that from signalling a
  // second change.
  if (id == id_) return;
  id_ = std::move(id);
  emit changed();
}

}  // namespace nolvex
