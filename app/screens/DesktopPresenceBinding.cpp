#include "screens/DesktopPresenceBinding.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "core/cells/Container.h"
#include "mcp/McpCells.h"
#include "platform/PlatformCells.h"
#include "state/notifications/DesktopPresence.h"

namespace nolvex {

DesktopPresenceBinding::DesktopPresenceBinding(Container& container, QWidget* root,
                                               std::function<void()> capture)
    : QObject(root),
      container_(container),
      root_(root),
      capture_(std::move(capture)),
      presence_(container.read(desktopPresenceProvider)) {
  root->installEventFilter(this);
  // Set at once, so that a quit asked for before the first frame ends the run the same way.
  presence_->setQuitHook([this] { finishBeforeQuit(); });
}

DesktopPresenceBinding::~DesktopPresenceBinding() {
  if (!presence_) return;
  // The presence outlives the view: it must not call back into it.
  presence_->setCaptureHook({});
  presence_->setShowHook({});
  presence_->setQuitHook({});
  // The view may be going because of a tray menu choice still being handled: the tray goes once
  // that has returned.
  QTimer::singleShot(0, QCoreApplication::instance(),
                     [presence = presence_] { presence->dispose(); });
}

bool DesktopPresenceBinding::eventFilter(QObject* watched, QEvent* event) {
  if (watched == root_.data() && event->type() == QEvent::Show && !scheduled_) {
    // The view's own area may be covered by opaque children, so the first frame is seen where
    // the whole window is drawn.
    root_->window()->installEventFilter(this);
  }
  if (root_ && watched == root_->window() && !scheduled_ &&
      (event->type() == QEvent::UpdateRequest || event->type() == QEvent::Paint)) {
    // Once the first frame is on screen.
    scheduled_ = true;
    QTimer::singleShot(0, this, [this] { start(); });
  }
  // Closing the window ends the run as "Quit" does.
  if (watched == window_.data() && event->type() == QEvent::Close) finishBeforeQuit();
  return QObject::eventFilter(watched, event);
}

void DesktopPresenceBinding::start() {
  window_ = root_->window();
  if (window_ != root_) window_->installEventFilter(this);
  auto manager = platformPlugin<WindowManager>(container_);
  presence_->setCaptureHook([this] {
    if (capture_) capture_();
  });
  presence_->setShowHook([manager] {
    manager->show();
    manager->focus();
  });
  presence_->start();
}

void DesktopPresenceBinding::finishBeforeQuit() {
  flushPendingEdits();
  // A controller not made yet has no server to stop. The endpoint file stays for the next start.
  if (container_.isAlive(mcpControllerProvider))
    container_.read(mcpControllerProvider).stopForQuit();
}

void DesktopPresenceBinding::flushPendingEdits() {
  if (!root_) return;
  if (QWidget* focused = root_->window()->focusWidget()) focused->clearFocus();
}

}  // namespace nolvex
