#pragma once
// The plug-ins the host registered, by channel name, in the order it registered them.

#include <QString>
#include <QStringList>
#include <map>
#include <memory>

#include "platform/PlatformPlugin.h"

namespace nolvex {

class PlatformRegistry {
 public:
  void registerPlugin(const QString& channel, std::shared_ptr<PlatformPlugin> plugin);

  // The plug-in on the interface's channel, or null when none was registered there.
  template <class I>
  std::shared_ptr<I> find() const {
    auto it = plugins_.find(QString::fromLatin1(I::kChannel));
    if (it == plugins_.end()) return nullptr;
    return std::dynamic_pointer_cast<I>(it->second);
  }

  // The plug-in on the interface's channel, or its Unavailable stand-in.
  template <class I>
  std::shared_ptr<I> get() const {
    if (auto plugin = find<I>()) return plugin;
    return std::make_shared<typename I::Unavailable>();
  }

  const QStringList& channels() const { return order_; }

 private:
  std::map<QString, std::shared_ptr<PlatformPlugin>> plugins_;
  QStringList order_;
};

}  // namespace nolvex
