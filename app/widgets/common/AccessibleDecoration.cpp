/*
 * Gives flagged widgets an accessibility interface of their own through a factory registered with
 * Qt. The flag is a dynamic property, so widgets of different classes can be marked without
 * subclassing.
 */
#include "widgets/common/AccessibleDecoration.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace nolvex {
namespace {

constexpr const char* kDecorationProperty = "nolvexDecoration";

class DecorationAccessible final : public QAccessibleWidget {
 public:
  explicit DecorationAccessible(QWidget* widget)
      : QAccessibleWidget(widget, QAccessible::Graphic) {}

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.invisible = true;
    s.focusable = false;
    return s;
  }
  // Count, access and index must agree, so that no route leads to a child.
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text) const override { return {}; }
};

QAccessibleInterface* decorationFactory(const QString&, QObject* object) {
  if (!object || !object->isWidgetType() || !object->property(kDecorationProperty).toBool()) {
    // Null tells Qt that this factory does not handle the object, leaving it to the others.
    return nullptr;
  }
  return new DecorationAccessible(static_cast<QWidget*>(object));
}

}  // namespace

void markAsDecoration(QWidget& widget) {
  // A static initialiser runs once, so marking many widgets installs one factory.
  static const bool installed = [] {
    QAccessible::installFactory(decorationFactory);
    return true;
  }();
  (void)installed;
  widget.setProperty(kDecorationProperty, true);
}

}  // namespace nolvex
