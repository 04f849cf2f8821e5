#pragma once
// Plug-ins gathered with their slots, then registered in slot order whatever the order of adding.

#include <QString>
#include <memory>
#include <vector>

#include "PluginSlot.h"
#include "platform/PlatformPlugin.h"

namespace nolvex {
class PlatformRegistry;
}

namespace nolvex::plugins {

class PluginLineup {
 public:
  // The plug-in goes on the channel of the interface it implements.
  template <class Interface, class Plugin>
  void add(PluginSlot slot, std::shared_ptr<Plugin> plugin) {
    std::shared_ptr<Interface> typed = std::move(plugin);
    addOnChannel(slot, QString::fromLatin1(Interface::kChannel), std::move(typed));
  }

  // Registers everything added, by slot; plug-ins that share a slot keep the order of adding.
  void registerInto(PlatformRegistry& registry) const;

 private:
  struct Entry {
    PluginSlot slot;
    QString channel;
    std::shared_ptr<PlatformPlugin> plugin;
  };

  void addOnChannel(PluginSlot slot, const QString& channel, std::shared_ptr<PlatformPlugin> plugin);

  std::vector<Entry> entries_;
};

}  // namespace nolvex::plugins
