/*
 * Wraps one child widget and, while locked, fades it and swallows the pointer events sent to it or
 * to widgets inside it. The event filters stay installed in both states and look at the flag on
 * each event, so switching the lock changes just the flag and the fade.
 */
#include "widgets/inspector/Lockable.h"

#include <QChildEvent>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QVBoxLayout>

#include "widgets/inspector/InspectorStyle.h"

namespace nolvex {

namespace {

bool isPointerEvent(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::ContextMenu:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::HoverLeave:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::NativeGesture:
    case QEvent::Gesture:
      return true;
    default:
      return false;
  }
}

}  // namespace

Lockable::Lockable(QWidget* child, bool locked, QWidget* parent) : QWidget(parent), child_(child) {
  setObjectName(QStringLiteral("Lockable"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(child_);
  watchSubtree(child_);
  setLocked(locked);
}

void Lockable::setLocked(bool locked) {
  // Returns early when both the flag and the presence of an effect already match; a locked child
  // that has lost its effect gets a new one.
  if (locked == locked_ && (locked_ == (child_->graphicsEffect() != nullptr))) return;
  locked_ = locked;
  if (locked_) {
    auto* fade = new QGraphicsOpacityEffect(child_);
    fade->setOpacity(InspectorStyle::kLockedOpacity);
    child_->setGraphicsEffect(fade);
  } else {
    // The child owns its effect, so setting null also deletes the fade.
    child_->setGraphicsEffect(nullptr);
  }
}

// A Qt event filter sees the events of the object it is installed on, not those of its children,
// hence the recursion. Installing it twice on one object is harmless, as Qt keeps a single entry.
void Lockable::watchSubtree(QObject* object) {
  object->installEventFilter(this);
  for (QObject* inner : object->children()) {
    if (inner->isWidgetType()) watchSubtree(inner);
  }
}

bool Lockable::eventFilter(QObject* watched, QEvent* event) {
  // A child added later (a row, a popup field) is covered as soon as it arrives.
  if (event->type() == QEvent::ChildAdded) {
    // The added child may still be under construction here, so it is used as a plain QObject and
    // asked just whether it is a widget.
    QObject* added = static_cast<QChildEvent*>(event)->child();
    if (added && added->isWidgetType()) watchSubtree(added);
    return QWidget::eventFilter(watched, event);
  }
  // Returning true ends delivery, so the watched widget never sees the event.
  if (locked_ && isPointerEvent(event->type())) return true;
  return QWidget::eventFilter(watched, event);
}

}  // namespace nolvex
