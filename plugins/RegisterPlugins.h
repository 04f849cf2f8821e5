#pragma once
// Registers the host's platform plug-ins in their fixed order.

class QUrl;

namespace nolvex {
class PlatformRegistry;
}

namespace nolvex::plugins {

// Every plug-in this platform has, each at its slot (PluginSlot.h), with the cloud documents
// read from the build's configuration address.
void registerGeneratedPlugins(PlatformRegistry& registry);

// The same, with the cloud documents read from the given address; none when it is empty.
void registerGeneratedPlugins(PlatformRegistry& registry, const QUrl& appConfigUrl);

}  // namespace nolvex::plugins
