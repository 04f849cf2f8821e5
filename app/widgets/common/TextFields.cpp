/*
 * Widgets are judged by type in isTextField(), which the other two functions build on: one walks
 * up through the parents and then into a graphics view's focused card, the other walks the focus
 * chain.
 */
#include "widgets/common/TextFields.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace nolvex {

namespace {

// The widget with the focus inside the card a graphics view shows, if the view's scene has one.
const QWidget* focusInsideView(const QWidget* widget) {
  const auto* view = qobject_cast<const QGraphicsView*>(widget);
  if (!view || !view->scene()) return nullptr;
  // A widget embedded in a scene has no parent link to the view, so it is reached through the
  // scene's focus item. The cast gives null for no item or one that is not a proxy.
  const auto* proxy = dynamic_cast<const QGraphicsProxyWidget*>(view->scene()->focusItem());
  if (!proxy || !proxy->widget()) return nullptr;
  const QWidget* inner = proxy->widget()->focusWidget();
  return inner ? inner : proxy->widget();
}

}  // namespace

bool isTextField(const QWidget* widget) {
  if (!widget) return false;
  if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget)) {
    return true;
  }
  if (auto* text = qobject_cast<const QTextEdit*>(widget)) return !text->isReadOnly();
  if (auto* plain = qobject_cast<const QPlainTextEdit*>(widget)) return !plain->isReadOnly();
  if (auto* combo = qobject_cast<const QComboBox*>(widget)) return combo->isEditable();
  return false;
}

bool isInsideTextField(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (isTextField(w)) return true;
  }
  const QWidget* inner = focusInsideView(widget);
  // The recursion also checks the inner widget's ancestors, and a further view if the card holds
  // one.
  return inner && isInsideTextField(inner);
}

QWidget* focusFirstField(QWidget* root) {
  if (!root) return nullptr;
  QWidget* firstControl = nullptr;
  // The focus chain runs through the whole window; only the part of it under root counts.
  for (QWidget* w = root->nextInFocusChain(); w && w != root; w = w->nextInFocusChain()) {
    // Visibility is asked relative to the window, so fields can be chosen before the window itself
    // is shown.
    if (!root->isAncestorOf(w) || !w->isEnabled() || !w->isVisibleTo(root->window()) ||
        !(w->focusPolicy() & Qt::TabFocus)) {
      continue;
    }
    if (isTextField(w)) {
      firstControl = w;
      break;
    }
    // Only a fallback: the search goes on, and with a button before a line edit the line edit
    // wins.
    if (!firstControl) firstControl = w;
  }
  if (firstControl) firstControl->setFocus(Qt::OtherFocusReason);
  return firstControl;
}

}  // namespace nolvex
