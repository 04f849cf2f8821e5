/*
 * Builds an accessibility tree for widgets that paint their items instead of creating child
 * widgets for them. describePaintedItems records a list name and an item callback under a class
 * name; the factory looks that name up and wraps a matching widget in a CanvasAccessible. The
 * canvas runs the callback when its painted children are counted or looked up, and hands out one
 * ItemAccessible per id, which finds its own item afresh for each property it reports.
 */
#include "widgets/common/PaintedItemsAccessible.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <QWindow>
#include <map>
#include <optional>

namespace nolvex {
namespace {

struct Described {
  QString listName;
  PaintedItems items;
};

// Built on first use, so a description can be added at any point of start-up.
QHash<QString, Described>& describedClasses() {
  static QHash<QString, Described> classes;
  return classes;
}

// Runs the item callback anew and searches by id, so a caller gets the present state, or nothing
// once the canvas is gone or the item is no longer listed.
std::optional<PaintedItem> itemOf(const QWidget* canvas, const PaintedItems& items,
                                  const QString& id) {
  if (!canvas) return std::nullopt;
  for (const PaintedItem& item : items(*canvas)) {
    if (item.id == id) return item;
  }
  return std::nullopt;
}

// One painted item: it has no widget of its own, so it answers from the canvas's last paint.
class ItemAccessible final : public QAccessibleInterface {
 public:
  ItemAccessible(QWidget* canvas, PaintedItems items, QString id)
      : canvas_(canvas), items_(std::move(items)), id_(std::move(id)) {}

  bool isValid() const override { return itemOf(canvas_, items_, id_).has_value(); }
  // No QObject stands behind a painted item, so Qt cannot find this interface through one;
  // itemInterface registers it by hand instead.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    return canvas_ ? canvas_->window()->windowHandle() : nullptr;
  }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(canvas_.data());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text kind) const override {
    if (kind != QAccessible::Name && kind != QAccessible::Description) return {};
    const auto item = itemOf(canvas_, items_, id_);
    if (!item) return {};
    return kind == QAccessible::Name ? item->name : item->description;
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    const auto item = itemOf(canvas_, items_, id_);
    if (!item) return {};
    // Accessibility clients expect screen coordinates, while the item's rectangle is relative to
    // the canvas; the corner is mapped and the size kept.
    return QRect(canvas_->mapToGlobal(item->rect.topLeft()), item->rect.size());
  }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override {
    QAccessible::State state;
    const auto item = itemOf(canvas_, items_, id_);
    // A client may still hold an item that has left the view; it then reports itself invisible and
    // not selected.
    state.invisible = !item;
    state.selectable = true;
    state.selected = item && item->selected;
    return state;
  }

  const QString& id() const { return id_; }

 private:
  QPointer<QWidget> canvas_;
  PaintedItems items_;
  QString id_;
};

// The canvas: its child widgets, then one item per painted item in view.
class CanvasAccessible final : public QAccessibleWidget {
 public:
  CanvasAccessible(QWidget* canvas, const Described& described)
      : QAccessibleWidget(canvas, QAccessible::List, described.listName),
        items_(described.items) {}

  ~CanvasAccessible() override {
    // Interfaces registered by hand stay in Qt's registry until deleted by id, so the canvas
    // removes those it still holds.
    for (const auto& entry : registered_) QAccessible::deleteAccessibleInterface(entry.second);
  }

  int childCount() const override {
    return QAccessibleWidget::childCount() + static_cast<int>(shown().size());
  }

  QAccessibleInterface* child(int index) const override {
    const int widgets = QAccessibleWidget::childCount();
    // Painted items are numbered after the child widgets: with 2 widgets, index 3 is the second
    // item, items[1]. indexOfChild must keep the same numbering.
    if (index < widgets) return QAccessibleWidget::child(index);
    const std::vector<PaintedItem> items = shown();
    const auto at = static_cast<size_t>(index - widgets);
    return at < items.size() ? itemInterface(items[at].id) : nullptr;
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    // A child that is not a painted item is left to the base class, which knows the real widgets.
    const auto* item = dynamic_cast<const ItemAccessible*>(child);
    if (!item) return QAccessibleWidget::indexOfChild(child);
    const std::vector<PaintedItem> items = shown();
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i].id == item->id()) return QAccessibleWidget::childCount() + static_cast<int>(i);
    }
    return -1;
  }

 private:
  std::vector<PaintedItem> shown() const {
    std::vector<PaintedItem> items = items_(*widget());
    forgetGone(items);
    return items;
  }

  // The interfaces of items no longer in view go, so the registry holds only what is shown.
  void forgetGone(const std::vector<PaintedItem>& items) const {
    QSet<QString> inView;
    for (const PaintedItem& item : items) inView.insert(item.id);
    for (auto it = registered_.begin(); it != registered_.end();) {
      if (inView.contains(it->first)) {
        ++it;
        continue;
      }
      // The map holds the id needed for the deletion, so the interface goes before its entry.
      // erase returns the next iterator, which keeps the loop valid.
      QAccessible::deleteAccessibleInterface(it->second);
      it = registered_.erase(it);
    }
  }

  // Reuses the interface registered for an id, so that repeated queries answer with the same
  // object; the first query creates it and Qt's registry takes ownership.
  QAccessibleInterface* itemInterface(const QString& id) const {
    auto found = registered_.find(id);
    if (found == registered_.end()) {
      auto* item = new ItemAccessible(widget(), items_, id);
      found = registered_.emplace(id, QAccessible::registerAccessibleInterface(item)).first;
    }
    return QAccessible::accessibleInterface(found->second);
  }

  PaintedItems items_;
  mutable std::map<QString, QAccessible::Id> registered_;
};

QAccessibleInterface* paintedItemsFactory(const QString& className, QObject* object) {
  // Qt asks with each class name up the inheritance chain, so a subclass of a described class
  // matches too.
  const auto found = describedClasses().constFind(className);
  if (found == describedClasses().cend() || !object || !object->isWidgetType()) return nullptr;
  return new CanvasAccessible(static_cast<QWidget*>(object), *found);
}

}  // namespace

void describePaintedItems(const char* className, const QString& listName, PaintedItems items) {
  static const bool installed = [] {
    QAccessible::installFactory(paintedItemsFactory);
    return true;
  }();
  (void)installed;
  const QString name = QString::fromLatin1(className);
  // The first description of a class stays; a later call with the same name changes nothing.
  if (!describedClasses().contains(name)) {
    describedClasses().insert(name, Described{listName, std::move(items)});
  }
}

}  // namespace nolvex
