#pragma once
// Desktop notifications: set up once with the app's name, show one with an action, clicks and
// closes.

#include <QString>
#include <functional>

#include "platform/PlatformPlugin.h"

namespace nolvex {

struct DesktopNotification {
  QString id;
  QString title;
  QString body;
  QString actionLabel;  // empty: no action button
};

class DesktopNotifications : public PlatformPlugin {
 public:
  static constexpr const char* kChannel = "nolvex/notifications";
  class Unavailable;

  virtual bool setup(const QString& appName) = 0;
  virtual void show(const DesktopNotification& notification) = 0;
  virtual void setHandlers(std::function<void(const QString& id)> onClick,
                           std::function<void(const QString& id)> onAction) = 0;
  // Told once a shown notification is gone (expired, dismissed or clicked away).
  virtual void setClosedHandler(std::function<void(const QString& id)> onClosed) = 0;
};

class DesktopNotifications::Unavailable final : public DesktopNotifications {
 public:
  bool isAvailable() const override { return false; }
  bool setup(const QString&) override { return false; }
  void show(const DesktopNotification&) override {}
  void setHandlers(std::function<void(const QString&)>,
                   std::function<void(const QString&)>) override {}
  void setClosedHandler(std::function<void(const QString&)>) override {}
};

}  // namespace nolvex
