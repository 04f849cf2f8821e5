/*
 * Chooses where the sign-in is kept and replaces the container's default gateway with the shared
 * one.
 */
#include "state/account/AccountGatewayBinding.h"

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "platform/PlatformCells.h"
#include "state/account/AuthCells.h"
#include "state/account/SharedAccountGateway.h"

namespace nolvex {

void bindAccountGateway(Container& container) {
  std::optional<QString> sessionFolder;
  if (auto folder = container.read(appFoldersProvider)->applicationSupport(); !folder.ok()) {
    printDiagnostic(QStringLiteral("no folder to keep the sign-in in"), folder.error());
  } else {
    // Stays empty when the lookup failed; the gateway is bound either way, so a missing folder
    // does not rule out signing in.
    sessionFolder = folder.value();
  }
  container.overrideWith(authGatewayProvider,
                         std::shared_ptr<AuthGateway>(std::make_shared<SharedAccountGateway>(
                             SharedAccountGateway::Setup::fromBuild(container, sessionFolder))));
}

}  // namespace nolvex
