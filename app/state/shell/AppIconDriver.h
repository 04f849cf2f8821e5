#pragma once
// Keeps the window, taskbar and tray icon on the stored app icon: once the settings have loaded,
// and again after every change, it applies the stored variant after the current frame.

#include <QObject>

namespace nolvex {

class Container;

class AppIconDriver final : public QObject {
  Q_OBJECT

 public:
  AppIconDriver(Container& container, QObject* parent);

 private:
  void schedule();

  Container& container_;
  bool pending_ = false;
};

}  // namespace nolvex
