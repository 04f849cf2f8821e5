#pragma once
// Ties the desktop presence (tray and global hotkey) to the root view: its hooks, its start after
// the root view's first frame, its end with the view, and what must happen before the window goes
// at "Quit".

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
  // What runs before "Quit" destroys the window, and when the window is closed: the pending
  // edits are written, and the tool server stops and removes its endpoint file.
  void finishBeforeQuit();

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
