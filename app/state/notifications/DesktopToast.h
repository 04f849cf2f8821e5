#pragma once
// Desktop notifications of alerts: set up once (retried while it fails), and shown only while
// the window is not in front.

#include <QString>
#include <functional>
#include <map>
#include <memory>

#include "platform/DesktopNotifications.h"
#include "platform/WindowManager.h"

namespace nolvex {

class DesktopToast {
 public:
  static constexpr const char* kAppName = "Nolvex";
  static constexpr const char* kSnoozeLabel = "Snooze 10 min";

  DesktopToast(std::shared_ptr<DesktopNotifications> notifications,
               std::shared_ptr<WindowManager> window);
  // The plug-in may outlive this object: its handlers are taken back.
  ~DesktopToast();
  DesktopToast(const DesktopToast&) = delete;
  DesktopToast& operator=(const DesktopToast&) = delete;

  // Sets up desktop notifications unless they already are; a failure is silent and retried on
  // the next call.
  void init();
  bool isSetUp() const { return setUp_; }

  // A notification with one snooze button, unless set-up failed or the window is focused, visible
  // and not minimised (the card in the window is enough then).
  void show(const QString& title, const QString& body, std::function<void()> onSnooze);

 private:
  void bringWindowUp();

  std::shared_ptr<DesktopNotifications> notifications_;
  std::shared_ptr<WindowManager> window_;
  bool setUp_ = false;
  // The snooze of each notification still on the desktop, by notification id.
  std::map<QString, std::function<void()>> snoozes_;
};

}  // namespace nolvex
