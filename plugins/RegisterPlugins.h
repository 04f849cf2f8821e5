#pragma once
// Registers the host's platform plug-ins in their fixed order.

namespace nolvex {
class PlatformRegistry;
}

namespace nolvex::plugins {

void registerGeneratedPlugins(PlatformRegistry& registry);

}  // namespace nolvex::plugins
