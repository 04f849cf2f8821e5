/*
 * Collects plug-ins with their slots and channels, then hands them to the platform registry in
 * ascending slot order.
 */
#include "PluginLineup.h"

#include <algorithm>

#include "platform/PlatformRegistry.h"

namespace nolvex::plugins {

void PluginLineup::addOnChannel(PluginSlot slot, const QString& channel,
                                std::shared_ptr<PlatformPlugin> plugin) {
  entries_.push_back(Entry{slot, channel, std::move(plugin)});
}

void PluginLineup::registerInto(PlatformRegistry& registry) const {
  // Sorting a copy leaves the lineup itself in its order of adding, as this const method requires.
  std::vector<Entry> ordered = entries_;
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const Entry& a, const Entry& b) { return a.slot < b.slot; });
  for (const Entry& entry : ordered) registry.registerPlugin(entry.channel, entry.plugin);
}

}  // namespace nolvex::plugins
