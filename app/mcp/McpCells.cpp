/*
 * Wires the tool server together from the application's other cells. The controller cell takes the
 * settings store from the first cell and a builder that makes the tools when a server is started,
 * and it restores the stored switch before it is handed out.
 */
#include "mcp/McpCells.h"

#include "core/Diagnostics.h"
#include "data/DatabaseProvider.h"
#include "mcp/McpKeyKeeper.h"
#include "mcp/ReadOnlyGuard.h"
#include "mcp/ReadsOnWorkers.h"
#include "mcp/TarpinTools.h"
#include "platform/CredentialStoreCell.h"
#include "platform/PlatformCells.h"
#include "state/repository/RepositoryReaders.h"
#include "state/repository/TaskRepository.h"

namespace nolvex {

const Cell<std::shared_ptr<McpSettingsStore>> mcpSettingsStoreProvider{
    "mcpSettingsStoreProvider", [](Ref& ref) -> std::shared_ptr<McpSettingsStore> {
      const Result<QString> folder = ref.read(appFoldersProvider)->applicationSupport();
      // A missing folder is only reported; the store is still made, with a key keeper that gets no
      // folder.
      if (!folder) printDiagnostic(QStringLiteral("no folder for the tool server key"), folder.error());
      return std::make_shared<KeptMcpSettingsStore>(
          ref.read(taskRepositoryProvider),
          McpKeyKeeper::over(ref.read(credentialStoreProvider),
                             folder ? std::optional<QString>(*folder) : std::nullopt));
    }};

const NotifierCell<McpController> mcpControllerProvider{
    "mcpControllerProvider", [](Ref& ref) {
      // The tools are made before the controller they serve under; they ask it through this.
      auto served = std::make_shared<const McpController*>(nullptr);
      // The builder runs inside enable(), so each started server gets fresh tools and readers. Its
      // last argument is true with 0 or 1 open connections and false from 2 on, or while the
      // pointer is still unset.
      auto controller = std::make_unique<McpController>(
          ref.read(mcpSettingsStoreProvider), McpEndpointFile(ref.read(appFoldersProvider)),
          ref.read(clockProvider),
          [repository = ref.read(taskRepositoryProvider), folders = ref.read(appFoldersProvider),
           database = ref.read(databaseProvider), clock = ref.read(clockProvider), served] {
            return answerReadsOnWorkers(
                guardChanges(buildTarpinTools(repository, folders), database),
                std::make_shared<RepositoryReaders>(database, clock),
                [served] { return *served && (*served)->openConnections() <= 1; });
          });
      *served = controller.get();
      // Runs after the pointer is set, as it may start the server at once. A failure is printed
      // and the controller returned anyway, so it can be switched on later.
      if (const Status restored = controller->restore(); !restored)
        printDiagnostic(QStringLiteral("could not restore the tool server"), restored.error());
      return controller;
    }};

}  // namespace nolvex
