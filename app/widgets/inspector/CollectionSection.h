#pragma once
// The inspector's table for a collection task: its rows, declared and used columns, formula
// cells and rollup line, editable in place, rebuilt from the live task list on every change.

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "data/tables/TaskBlocks.h"
#include "models/task/PropertyKind.h"

class QGridLayout;
class QLabel;
class QPushButton;

namespace nolvex {

class CollectionCellField;
class Container;
struct CollectionTable;

class CollectionSection : public QWidget {
 public:
  static constexpr int kFirstColumnWidth = 190;
  static constexpr int kFieldColumnWidth = 130;
  // The open control at the start of the first column.
  static constexpr int kOpenControlWidth = 24;

  CollectionSection(Container& container, const TaskBlock& collection, bool editable,
                    QWidget* parent = nullptr);

  // The collection row as the panel read it now (new declared or formula columns).
  void setCollection(const TaskBlock& collection);

  // The kept editor under the cell key ("title-" and the id, or the id, "-" and the column).
  CollectionCellField* cellField(const QString& key) const { return cells_.value(key); }
  QString countText() const;

 private:
  void rebuild();
  void askForColumn();
  void askForFormula();
  void openFormDialog();
  void placeTable(const CollectionTable& table);
  CollectionCellField* keptCell(const QString& key, const QString& value, const QString& hint,
                                bool bold, std::function<void(const QString&)> commit);

  Container& container_;
  TaskBlock collection_;
  bool editable_;
  QLabel* count_;
  QWidget* grid_host_;
  QGridLayout* grid_;
  QPushButton* new_row_ = nullptr;
  QPushButton* formula_ = nullptr;
  QHash<QString, CollectionCellField*> cells_;
};

// The hint of an empty cell of that kind: "—", "0", "yyyy-mm-dd", …
QString collectionCellHint(PropertyKind kind);
// What the header calls the kind: "Text", "Yes / no", "Related", …
QString collectionKindLabel(PropertyKind kind);

}  // namespace nolvex
