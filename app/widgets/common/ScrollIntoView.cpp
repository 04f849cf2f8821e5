#include "widgets/common/ScrollIntoView.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>

namespace nolvex {

namespace {

constexpr int kMargin = 12;

void scrollIntoView(QWidget* widget) {
  // A widget added this turn has its place only once the layouts above it have run.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
    auto* area = qobject_cast<QScrollArea*>(up);
    if (area && area->widget() && area->widget()->isAncestorOf(widget)) {
      area->ensureWidgetVisible(widget, kMargin, kMargin);
    }
  }
}

}  // namespace

void scrollIntoViewSoon(QWidget* widget) {
  QTimer::singleShot(0, widget, [guard = QPointer<QWidget>(widget)] {
    if (guard) scrollIntoView(guard);
  });
}

}  // namespace nolvex
