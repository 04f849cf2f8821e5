#pragma once
// Tells assistive technology what a canvas paints: each item in view (a task's block, a card of
// a board) is a child named by what it shows, where it is drawn, so a screen reader finds it.

#include <QRect>
#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace nolvex {

struct PaintedItem {
  QString id;    // stable while the item is shown
  QString name;  // what a screen reader announces
  QRect rect;    // the part in view, widget coordinates
  bool selected = false;
  QString description;  // what it says besides its name, as a block's times
};

using PaintedItems = std::function<std::vector<PaintedItem>(const QWidget& canvas)>;

// Announces every widget of the class (its full name, "nolvex::TimelineCanvas") as a list under
// that name, with its child widgets and then its painted items. Once per class and process.
void describePaintedItems(const char* className, const QString& listName, PaintedItems items);

}  // namespace nolvex
