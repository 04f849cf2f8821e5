/*
 * Replaces the desktop with objects that record what they are asked and let a test choose how they
 * answer. The code under test reaches them through the platform registry that PresenceFixture
 * binds, while the test holds the same shared objects and reads their public fields or calls the
 * stored handlers. Timers and current time share one fixed clock, so nothing happens until
 * advance() is called.
 */
#pragma once
// Fakes of the platform plug-ins and of the alert timers, and a fixture that binds them.

#include <QKeySequence>
#include <QList>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "platform/DesktopNotifications.h"
#include "platform/GlobalHotkeys.h"
#include "platform/LinkLauncher.h"
#include "platform/TrayIcon.h"
#include "platform/WindowManager.h"
#include "state/notifications/AlertTimers.h"
#include "support/AppFixture.h"

namespace nolvex::testing {

class FakeTray final : public TrayIcon {
 public:
  bool isAvailable() const override { return available; }
  void setIcon(const QString& path) override {
    iconPath = path;
    // Counts calls as well as keeping the path, so that setting the same icon twice can be told
    // from setting it once.
    ++iconSets;
  }
  void setToolTip(const QString& text) override { toolTip = text; }
  void setMenu(const QList<TrayMenuItem>& items) override { menu = items; }
  void setHandlers(std::function<void()> click, std::function<void(const QString&)> item) override {
    onClick = std::move(click);
    onMenuItem = std::move(item);
  }
  // Only counts. The icon, menu and handlers stay as they were, so a test can still see what the
  // caller left behind.
  void destroy() override { ++destroyed; }

  bool available = true;
  QString iconPath;
  int iconSets = 0;
  QString toolTip;
  QList<TrayMenuItem> menu;
  std::function<void()> onClick;
  std::function<void(const QString&)> onMenuItem;
  int destroyed = 0;
};

class FakeHotkeys final : public GlobalHotkeys {
 public:
  bool isAvailable() const override { return available; }
  bool registerHotkey(const QKeySequence& keys, std::function<void()> onPressed) override {
    // A refusal stores nothing, as when a key combination is already taken; this is separate from
    // hotkeys being unavailable altogether.
    if (!accept) return false;
    registered.push_back({keys, std::move(onPressed)});
    return true;
  }
  void unregisterAll() override {
    // Drops the callbacks too, so registered lists only the hotkeys in force, while the counter
    // keeps the number of calls.
    registered.clear();
    ++unregistered;
  }

  bool available = true;
  bool accept = true;
  std::vector<std::pair<QKeySequence, std::function<void()>>> registered;
  int unregistered = 0;
};

class FakeNotifications final : public DesktopNotifications {
 public:
  bool isAvailable() const override { return true; }
  bool setup(const QString& appName) override {
    // Counted before the answer is known, so failed attempts are included and retries can be seen.
    ++setups;
    this->appName = appName;
    return daemonRunning;
  }
  void show(const DesktopNotification& notification) override { shown.append(notification); }
  void setHandlers(std::function<void(const QString&)> click,
                   std::function<void(const QString&)> action) override {
    onClick = std::move(click);
    onAction = std::move(action);
  }
  void setClosedHandler(std::function<void(const QString&)> closed) override {
    onClosed = std::move(closed);
  }

  // Set to false to make setup() fail; isAvailable() stays true, like a working bus on which no
  // daemon answers.
  bool daemonRunning = true;
  int setups = 0;
  QString appName;
  QList<DesktopNotification> shown;
  std::function<void(const QString&)> onClick;
  std::function<void(const QString&)> onAction;
  std::function<void(const QString&)> onClosed;
};

// A window whose state the test sets; records the steps asked of it.
class FakeWindow final : public WindowManager {
 public:
  bool isAvailable() const override { return true; }
  void ensureInitialized() override {}
  // The callback is dropped and never run, so code that waits for it does not go on under this
  // fake.
  void waitUntilReadyToShow(const WindowOptions&, std::function<void()>) override {}
  void setIcon(const QString& path) override { iconPath = path; }
  // Takes ownership as a real window would, but keeps nothing: the widget is gone when the call
  // returns.
  void setContent(QWidget* content) override { delete content; }
  void show() override {
    // Each step changes only its own flag. A minimised window stays minimised through show() and
    // focus() until restore() is called, so a forgotten step shows in the state as well as in the
    // list.
    steps << "show";
    visible = true;
  }
  void focus() override {
    steps << "focus";
    focused = true;
  }
  void restore() override {
    steps << "restore";
    minimized = false;
  }
  bool isFocused() const override { return focused; }
  bool isMinimized() const override { return minimized; }
  bool isVisible() const override { return visible; }
  // Leaves the flags alone; only the recorded step tells that the window was destroyed.
  void destroy() override { steps << "destroy"; }

  // In front: focused, visible, not minimised.
  void putInFront() {
    focused = visible = true;
    minimized = false;
  }

  bool focused = false;
  bool minimized = false;
  bool visible = false;
  QString iconPath;
  // Holds restore, show, focus and destroy in the order they were called; setting the icon or the
  // content is not noted here.
  QStringList steps;
};

// Records what it is asked to open instead of opening it.
class FakeLinkLauncher final : public LinkLauncher {
 public:
  bool isAvailable() const override { return true; }
  bool openUrl(const QUrl& url) override {
    opened << url.toString();
    return true;
  }
  bool openFile(const QString& path) override {
    opened << path;
    return true;
  }

  // Addresses and file paths share this list, in the order they were opened.
  QStringList opened;
};

// Timers that fire only when the test moves the fixed clock on.
class ManualTimers final : public AlertTimers {
 public:
  // The clock is held by reference and moved by advance(), so it must outlive the timers.
  explicit ManualTimers(FixedClock& clock) : clock_(clock) {}

  std::unique_ptr<PendingTimer> start(std::chrono::milliseconds delay,
                                      std::function<void()> fire) override;
  // Moves the clock on by the time given, firing each due timer at its own moment, in order.
  void advance(std::chrono::milliseconds by);
  int pending() const;

 private:
  struct Entry {
    // An absolute time on the fixed clock, in milliseconds since the epoch: a 300 s delay started
    // 100 s into a test is due at 400 s.
    qint64 dueMs;
    // Grows with each start and breaks ties, so timers due at the same moment fire in the order
    // they were started.
    quint64 serial;
    std::function<void()> fire;
    // Cleared when the timer fires or its handle is destroyed; pending() counts just the entries
    // where it is still set.
    bool live = true;
  };
  class Handle;

  FixedClock& clock_;
  std::vector<std::shared_ptr<Entry>> entries_;
  quint64 serial_ = 0;
};

// A container with the fakes bound: the fixed clock also drives the alert timers.
class PresenceFixture : public AppFixture {
 protected:
  PresenceFixture();

  void advance(std::chrono::milliseconds by) { timers->advance(by); }

  // These are created before the constructor body runs, which registers them. A test can change
  // their fields, but assigning a new object here would not reach the registry.
  std::shared_ptr<FakeTray> tray = std::make_shared<FakeTray>();
  std::shared_ptr<FakeHotkeys> hotkeys = std::make_shared<FakeHotkeys>();
  std::shared_ptr<FakeNotifications> notifications = std::make_shared<FakeNotifications>();
  std::shared_ptr<FakeWindow> window = std::make_shared<FakeWindow>();
  std::shared_ptr<FakeLinkLauncher> launcher = std::make_shared<FakeLinkLauncher>();
  // Filled in the constructor, since it needs the clock of the base fixture.
  std::shared_ptr<ManualTimers> timers;
};

}  // namespace nolvex::testing
