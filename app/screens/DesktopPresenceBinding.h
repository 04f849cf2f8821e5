#pragma once
// Ties the desktop presence (tray and global hotkey) to the root view: its hooks, its start after
// the root view's first frame, its end with the view, and the writing of pending edits before the
// window goes.

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class QWidget;

namespace nolvex {

class Container;
class DesktopPresence;

class DesktopPresenceBinding final : public QObject {
  Q_OBJECT

 public:
  // capture opens quick capture; it runs after the window has been brought up.
  DesktopPresenceBinding(Container& container, QWidget* root, std::function<void()> capture);
  ~DesktopPresenceBinding() override;

  // Takes the keyboard focus from the window's focused field, which writes the typing it still
  // holds back; run before the window is destroyed.
  void flushPendingEdits();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void start();

  Container& container_;
  QPointer<QWidget> root_;
  QPointer<QWidget> window_;
  std::function<void()> capture_;
  std::shared_ptr<DesktopPresence> presence_;
  bool scheduled_ = false;
};

}  // namespace nolvex
