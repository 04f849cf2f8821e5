#pragma once
// The main window: its preparation at start-up, showing, focusing and the app's content in it.

#include <QColor>
#include <QSize>
#include <QString>
#include <functional>

#include "platform/PlatformPlugin.h"

class QWidget;

namespace nolvex {

enum class TitleBarStyle { Normal, Hidden };

struct WindowOptions {
  QSize size;
  QSize minimumSize;
  bool center = true;
  QColor backgroundColor;
  QString title;
  TitleBarStyle titleBarStyle = TitleBarStyle::Normal;
};

class WindowManager : public PlatformPlugin {
 public:
  static constexpr const char* kChannel = "nolvex/window_manager";
  class Unavailable;

  virtual void ensureInitialized() = 0;
  // Applies the options; calls onReady once the window can be shown.
  virtual void waitUntilReadyToShow(const WindowOptions& options, std::function<void()> onReady) = 0;
  // The app's root view, which fills the window; the window takes ownership.
  virtual void setContent(QWidget* content) = 0;
  // The window's (and so the taskbar's) icon, from a picture file.
  virtual void setIcon(const QString& iconPath) = 0;
  virtual void show() = 0;
  virtual void focus() = 0;
  virtual void restore() = 0;
  virtual bool isFocused() const = 0;
  virtual bool isMinimized() const = 0;
  virtual bool isVisible() const = 0;
  virtual void destroy() = 0;
};

class WindowManager::Unavailable final : public WindowManager {
 public:
  bool isAvailable() const override { return false; }
  void ensureInitialized() override {}
  void waitUntilReadyToShow(const WindowOptions&, std::function<void()>) override {}
  void setContent(QWidget* content) override;
  void setIcon(const QString&) override {}
  void show() override {}
  void focus() override {}
  void restore() override {}
  bool isFocused() const override { return false; }
  bool isMinimized() const override { return false; }
  bool isVisible() const override { return false; }
  void destroy() override {}
};

}  // namespace nolvex
