#pragma once
// The system tray (menu-bar) icon with a tool-tip, a context menu of items with ids, and clicks.

#include <QList>
#include <QString>
#include <functional>

#include "platform/PlatformPlugin.h"

namespace nolvex {

struct TrayMenuItem {
  QString id;      // empty for a separator
  QString label;
};

class TrayIcon : public PlatformPlugin {
 public:
  static constexpr const char* kChannel = "nolvex/tray";
  class Unavailable;

  virtual void setIcon(const QString& iconPath) = 0;
  virtual void setToolTip(const QString& text) = 0;
  virtual void setMenu(const QList<TrayMenuItem>& items) = 0;
  virtual void setHandlers(std::function<void()> onClick,
                           std::function<void(const QString& itemId)> onMenuItem) = 0;
  virtual void destroy() = 0;
};

class TrayIcon::Unavailable final : public TrayIcon {
 public:
  bool isAvailable() const override { return false; }
  void setIcon(const QString&) override {}
  void setToolTip(const QString&) override {}
  void setMenu(const QList<TrayMenuItem>&) override {}
  void setHandlers(std::function<void()>, std::function<void(const QString&)>) override {}
  void destroy() override {}
};

}  // namespace nolvex
