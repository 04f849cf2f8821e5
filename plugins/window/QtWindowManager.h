/*
 * Keeps one window that the first call needing it builds. The show, focus and state calls do
 * nothing or answer false while there is no window.
 */
#pragma once
// The main window as a top-level Qt widget owned by the host.

#include <QPointer>
#include <QWidget>

#include "platform/WindowManager.h"

namespace nolvex::plugins {

class QtWindowManager final : public WindowManager {
 public:
  QtWindowManager();
  ~QtWindowManager() override;

  bool isAvailable() const override { return true; }
  void ensureInitialized() override;
  void waitUntilReadyToShow(const WindowOptions& options, std::function<void()> onReady) override;
  void setContent(QWidget* content) override;
  void setIcon(const QString& iconPath) override;
  void show() override;
  void focus() override;
  void restore() override;
  bool isFocused() const override;
  bool isMinimized() const override;
  bool isVisible() const override;
  void destroy() override;

  QWidget* window() const { return window_; }

 private:
  // Turns null when the widget is deleted, so after destroy() the next ensureInitialized() builds
  // a new window.
  QPointer<QWidget> window_;
};

}  // namespace nolvex::plugins
