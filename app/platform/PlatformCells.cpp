/*
 * Gives each platform cell its default: an empty registry, the standard folders and a Qt HTTP
 * client.
 */
#include "platform/PlatformCells.h"

#include "platform/QtHttpClient.h"

namespace nolvex {

const Cell<std::shared_ptr<const PlatformRegistry>> platformRegistryProvider{
    "platformRegistryProvider", [](Ref&) -> std::shared_ptr<const PlatformRegistry> {
      // Nothing is registered here, so platformPlugin answers with the interface's Unavailable
      // until the cell is bound to another registry.
      return std::make_shared<PlatformRegistry>();
    }};

const Cell<std::shared_ptr<const AppFolders>> appFoldersProvider{
    "appFoldersProvider",
    [](Ref&) -> std::shared_ptr<const AppFolders> { return std::make_shared<StandardAppFolders>(); }};

const Cell<std::shared_ptr<HttpClient>> httpClientProvider{
    "httpClientProvider",
    [](Ref&) -> std::shared_ptr<HttpClient> { return std::make_shared<QtHttpClient>(); }};

}  // namespace nolvex
