#include "widgets/common/ReadingOrder.h"

#include <QApplication>
#include <QScrollArea>
#include <QWidget>
#include <algorithm>

namespace nolvex {

std::vector<QWidget*> tabStopsInReadingOrder(const QWidget& scope,
                                             const std::vector<const QWidget*>& regions,
                                             const QWidget* skip) {
  struct Place {
    QWidget* widget;
    int region;
    QRect box;
  };
  std::vector<Place> places;
  for (QWidget* widget : scope.findChildren<QWidget*>()) {
    // A scroll area only holds controls; it is no stop of its own.
    if (!(widget->focusPolicy() & Qt::TabFocus) || !widget->isVisibleTo(scope.window()) ||
        !widget->isEnabled() || widget->focusProxy() || qobject_cast<QScrollArea*>(widget) ||
        (skip && skip->isAncestorOf(widget))) {
      continue;
    }
    int region = static_cast<int>(regions.size());
    for (size_t i = 0; i < regions.size(); ++i) {
      if (regions[i]->isAncestorOf(widget)) region = static_cast<int>(i);
    }
    places.push_back({widget, region, QRect(widget->mapTo(&scope, QPoint()), widget->size())});
  }
  // Top to bottom by middles; a control whose middle lies within the height of the first one of
  // a line belongs to that line, and a line reads from left to right.
  std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
    if (a.region != b.region) return a.region < b.region;
    return a.box.center().y() < b.box.center().y();
  });
  std::vector<QWidget*> order;
  for (size_t first = 0; first < places.size();) {
    size_t end = first + 1;
    while (end < places.size() && places[end].region == places[first].region &&
           places[end].box.center().y() <= places[first].box.bottom()) {
      ++end;
    }
    std::stable_sort(places.begin() + static_cast<std::ptrdiff_t>(first),
                     places.begin() + static_cast<std::ptrdiff_t>(end),
                     [](const Place& a, const Place& b) { return a.box.x() < b.box.x(); });
    for (size_t i = first; i < end; ++i) order.push_back(places[i].widget);
    first = end;
  }
  return order;
}

bool moveFocusAlong(const std::vector<QWidget*>& stops, bool next) {
  if (stops.empty()) return false;
  const auto at = std::find(stops.begin(), stops.end(), QApplication::focusWidget());
  const auto count = static_cast<std::ptrdiff_t>(stops.size());
  std::ptrdiff_t index = next ? 0 : count - 1;
  if (at != stops.end()) index = ((at - stops.begin()) + (next ? 1 : count - 1)) % count;
  QWidget* stop = stops[static_cast<size_t>(index)];
  stop->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  // A stop scrolled out of sight comes into view, as the toolkit's own Tab does it.
  for (QWidget* holder = stop->parentWidget(); holder; holder = holder->parentWidget()) {
    if (auto* area = qobject_cast<QScrollArea*>(holder)) area->ensureWidgetVisible(stop);
  }
  return true;
}

}  // namespace nolvex
