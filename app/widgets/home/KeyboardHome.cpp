#include "widgets/home/KeyboardHome.h"

#include <QApplication>
#include <QTimer>
#include <QWindow>
#include <QWidget>

namespace nolvex {

KeyboardHome::KeyboardHome(QWidget* home) : QObject(home), home_(home) {
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (!now) reclaimSoon();
  });
  // A window that comes back to the front with nothing focused.
  connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] { reclaimSoon(); });
}

void KeyboardHome::reclaimSoon() {
  if (queued_) return;
  queued_ = true;
  QTimer::singleShot(0, this, [this] {
    queued_ = false;
    reclaim();
  });
}

void KeyboardHome::reclaim() {
  // A window that is not active has no focus to give; while the home screen takes no focus (the
  // update gate is up) it is not to have it.
  if (QApplication::focusWidget() || !home_->isVisible() || !home_->isEnabled() ||
      home_->focusPolicy() == Qt::NoFocus || !home_->window()->isActiveWindow()) {
    return;
  }
  home_->setFocus(Qt::OtherFocusReason);
}

}  // namespace nolvex
