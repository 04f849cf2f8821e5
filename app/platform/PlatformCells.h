#pragma once
// Cells through which the app reaches the platform: the host's registry, folders and HTTP.

#include <memory>

#include "core/cells/Cells.h"
#include "platform/AppFolders.h"
#include "platform/HttpClient.h"
#include "platform/PlatformRegistry.h"

namespace nolvex {

// Bound by the entry point to the host's registry; empty (everything unavailable) otherwise.
extern const Cell<std::shared_ptr<const PlatformRegistry>> platformRegistryProvider;
extern const Cell<std::shared_ptr<const AppFolders>> appFoldersProvider;
extern const Cell<std::shared_ptr<HttpClient>> httpClientProvider;

// The plug-in on interface I's channel, or its Unavailable stand-in.
template <class I>
std::shared_ptr<I> platformPlugin(Container& container) {
  return container.read(platformRegistryProvider)->template get<I>();
}

}  // namespace nolvex
