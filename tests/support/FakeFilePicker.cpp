/*
 * Puts a new fake picker into a fresh plug-in registry, overrides the container's registry
 * provider with it, and returns the picker so the test can set answers and read requests.
 */
#include "support/FakeFilePicker.h"

#include "platform/PlatformCells.h"

namespace nolvex::testing {

std::shared_ptr<FakeFilePicker> installFakeFilePicker(Container& container) {
  auto picker = std::make_shared<FakeFilePicker>();
  auto registry = std::make_shared<PlatformRegistry>();
  registry->registerPlugin(QString::fromLatin1(FilePicker::kChannel), picker);
  container.overrideWith(platformRegistryProvider,
                         std::shared_ptr<const PlatformRegistry>(registry));
  return picker;
}

}  // namespace nolvex::testing
