/*
 * Puts a theme choice store backed by the task repository in place of the theme layer's own, built
 * by the factory and not at the time of binding.
 */
#include "state/settings/SettingsBindings.h"

#include "core/cells/Container.h"
#include "state/repository/TaskRepository.h"
#include "state/settings/StoredThemeChoice.h"
#include "theme/ThemeCells.h"

namespace nolvex {

void bindStoredSettings(Container& container) {
  container.overrideFactory(
      themeChoiceStoreProvider, [](Ref& ref) -> std::unique_ptr<ThemeChoiceStore> {
        return std::make_unique<StoredThemeChoice>(ref.read(taskRepositoryProvider));
      });
}

}  // namespace nolvex
