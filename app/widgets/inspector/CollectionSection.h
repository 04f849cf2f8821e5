#pragma once
// The inspector's table for a collection task: its rows, declared and used columns, formula
// cells and rollup line, editable in place, rebuilt from the live task list on every change.

#include <QHash>
#include <QWidget>
#include <functional>

#include "core/cells/Subscription.h"
#include "data/tables/TaskBlocks.h"
#include "models/task/PropertyKind.h"
#include "theme/TarpinColors.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace nolvex {

class CollectionCellField;
class CollectionHeaderRow;
class CollectionRow;
class Container;
struct CollectionTable;

class CollectionSection : public QWidget {
  Q_OBJECT

 public:
  CollectionSection(Container& container, const TaskBlock& collection, bool editable,
                    QWidget* parent = nullptr);

  // The collection row as the panel read it now (new declared or formula columns).
  void setCollection(const TaskBlock& collection);

  // The kept editor under the cell key ("title-" and the id, or the id, "-" and the column).
  CollectionCellField* cellField(const QString& key) const { return cells_.value(key); }
  QString countText() const;
  // The header line as it stands, and the table's content (at least 30 % of the window wide).
  CollectionHeaderRow* header() const { return header_; }
  QWidget* tableContent() const { return table_host_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuild();
  // Listens to the collection's own cell, letting go of another collection's.
  void watchCollection();
  void askForColumn();
  void askForFormula();
  void openFormDialog();
  void placeTable(const CollectionTable& table);
  // Keeps the content at least its share of the window wide, and the area tall enough for it.
  void fitTable();
  CollectionCellField* keptCell(const QString& key, const QString& value, const QString& hint,
                                bool bold, std::function<void(const QString&)> commit);

  Container& container_;
  TaskBlock collection_;
  bool editable_;
  TarpinColors colors_;
  QLabel* count_;
  QScrollArea* scroll_;
  QWidget* table_host_;
  QVBoxLayout* lines_;
  int table_width_ = 0;
  QWidget* watched_window_ = nullptr;
  CollectionHeaderRow* header_ = nullptr;
  QWidget* tail_ = nullptr;
  QPushButton* new_row_ = nullptr;
  QPushButton* formula_ = nullptr;
  QHash<QString, CollectionRow*> rows_;
  QHash<QString, CollectionCellField*> cells_;
  QString watchedId_;
  Subscription watched_;
};

// The hint of an empty cell of that kind: "—", "0", "yyyy-mm-dd", …
QString collectionCellHint(PropertyKind kind);
// What the header calls the kind: "Text", "Yes / no", "Related", …
QString collectionKindLabel(PropertyKind kind);

}  // namespace nolvex
