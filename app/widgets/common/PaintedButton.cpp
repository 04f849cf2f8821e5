/*
 * Gives a custom-painted widget a button's role for assistive technology and a button's keys.
 * markAsButton sets a dynamic property, which the accessibility factory looks for when asked about
 * a widget, and attaches an event filter that runs the press callback.
 */
#include "widgets/common/PaintedButton.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QWidget>

namespace nolvex {
namespace {

constexpr const char* kPaintedButton = "nolvexPaintedButton";

QAccessibleInterface* paintedButtonFactory(const QString&, QObject* object) {
  // Null leaves the object to other factories, so unmarked widgets keep their usual interface.
  if (!object || !object->isWidgetType() || !object->property(kPaintedButton).toBool()) {
    return nullptr;
  }
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Button);
}

// Presses the widget on Enter or Space while it has the keyboard.
class KeyPress final : public QObject {
 public:
  KeyPress(QWidget& widget, std::function<void()> press)
      : QObject(&widget), press_(std::move(press)) {
    widget.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || watched != parent()) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool pressKey = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                          key->key() == Qt::Key_Space;
    // A held key presses once and Ctrl+Enter passes through. The keypad's Enter carries
    // KeypadModifier, so that one is masked out.
    if (!pressKey || key->isAutoRepeat() ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
      return false;
    }
    if (press_) press_();
    return true;
  }

 private:
  std::function<void()> press_;
};

}  // namespace

void markAsButton(QWidget& widget, std::function<void()> press) {
  static const bool installed = [] {
    QAccessible::installFactory(paintedButtonFactory);
    return true;
  }();
  (void)installed;
  widget.setProperty(kPaintedButton, true);
  widget.setFocusPolicy(Qt::TabFocus);
  // The widget owns the filter as its QObject parent and deletes it with itself.
  new KeyPress(widget, std::move(press));
}

}  // namespace nolvex
