#pragma once
// A sheet's body that is either its list of rows or, when the list is empty, one line of text.

#include <QLabel>
#include <QStackedWidget>
#include <vector>

#include "theme/TarpinColors.h"
#include "widgets/palette/PaletteRowList.h"

namespace nolvex {

class PaletteField;

class PaletteListBody final : public QStackedWidget {
  Q_OBJECT

 public:
  PaletteListBody(const TarpinColors& colors, PaletteRowLook look, QWidget* parent = nullptr);

  PaletteRowList* list() const { return list_; }
  // Up and Down of the field move the list's highlight.
  void followArrowsOf(PaletteField* field);
  // Shows the rows, or the empty text when there are none.
  void show(std::vector<PaletteRow> rows, const QString& emptyText);
  bool showsEmptyText() const { return currentWidget() == empty_; }
  QString emptyText() const { return empty_->text(); }

 private:
  PaletteRowList* list_;
  QLabel* empty_;
};

}  // namespace nolvex
