/*
 * Installs itself as an event filter on the whole application and narrows what it sees to one
 * widget tree, so no child widget has to report its own input. Presses, moves, wheel turns and
 * keys there go to watch_, which is also synced whenever the settings or active cell changes.
 */
#include "widgets/home/IdleClockWatcher.h"

#include <QApplication>
#include <QKeyEvent>

#include "core/cells/Container.h"

namespace nolvex {

IdleClockWatcher::IdleClockWatcher(Container& container, QWidget* content)
    : QObject(content), content_(content), watch_(container) {
  container.listen(idleClockSettingsProvider, this, [this](const auto&) { watch_.sync(); });
  container.listen(idleClockActiveProvider, this, [this](bool) { watch_.sync(); });
  qApp->installEventFilter(this);
}

IdleClockWatcher::~IdleClockWatcher() {
  qApp->removeEventFilter(this);
}

bool IdleClockWatcher::isInsideContent(QObject* object) const {
  // A QPointer reads as null once its widget is gone, which makes the answer false. The equality
  // test is needed because isAncestorOf does not count a widget as its own ancestor.
  auto* widget = qobject_cast<QWidget*>(object);
  return widget && content_ && (widget == content_ || content_->isAncestorOf(widget));
}

bool IdleClockWatcher::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
      if (isInsideContent(watched)) watch_.recordActivity(true);
      break;
    case QEvent::MouseMove:
    case QEvent::HoverMove:
    case QEvent::Wheel:
      if (isInsideContent(watched)) watch_.recordActivity();
      break;
    case QEvent::KeyPress: {
      // The application offers each key to its focus widget; only the press counts, once.
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->isAutoRepeat() || !isInsideContent(watched) ||
          watched != QApplication::focusWidget()) {
        break;
      }
      // Returning true ends the key's delivery, so the focus widget never receives it.
      return watch_.onKeyPress(key->key() == Qt::Key_Escape);
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace nolvex
