/*
 * Registering a channel again replaces its plug-in but keeps its first place in the order.
 */
#include "platform/PlatformRegistry.h"

namespace nolvex {

void PlatformRegistry::registerPlugin(const QString& channel,
                                      std::shared_ptr<PlatformPlugin> plugin) {
  // Tested before the assignment below, which itself creates the entry.
  if (!plugins_.count(channel)) order_.append(channel);
  plugins_[channel] = std::move(plugin);
}

}  // namespace nolvex
