#pragma once
// The dialog listing every saved selection, frozen or smart: opening a row selects its tasks and
// lays the workspace out by its lens; rows can be re-lensed or deleted, and a new smart view made.

#include <QWidget>

#include "data/SavedListQueries.h"
#include "theme/TarpinColors.h"

namespace nolvex {

class Container;
class GlyphButton;
class RowList;
class SelectionRow;

class SavedSelectionsDialog final : public QWidget {
  Q_OBJECT

 public:
  explicit SavedSelectionsDialog(Container& container, QWidget* parent = nullptr);

  QList<SelectionRow*> rows() const;
  GlyphButton* newSmartViewButton() const { return newSmartView_; }
  bool showsEmptyText() const;
  // Selects the tasks the row stands for now, applies its lens and closes the dialog.
  void open(const SelectionRow& row);

 private:
  void showSelections(const SavedSelections& selections);

  Container& container_;
  TarpinColors colors_;
  GlyphButton* newSmartView_;
  RowList* list_;
};

}  // namespace nolvex
