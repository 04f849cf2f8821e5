#pragma once
// The knowledge graph sheet: the notes and their links drawn from the live task list, filtered
// by title or tag, with the unlinked notes on request; hovering traces a note's links and a
// click opens it on the timeline.

#include <QWidget>

#include "data/SharedTaskList.h"
#include "data/TaskQueries.h"
#include "models/links/GraphSheetModel.h"
#include "theme/TarpinColors.h"

class QLabel;
class QLineEdit;
class QStackedWidget;

namespace nolvex {

class Container;
class LinkGraphCanvas;
class PaletteFooter;
class SheetIconButton;
class SheetToggleChip;

class LinkGraphSheet final : public QWidget {
  Q_OBJECT

 public:
  explicit LinkGraphSheet(Container& container, QWidget* parent = nullptr);

  QLineEdit* filterEdit() const { return filter_; }
  LinkGraphCanvas* canvas() const { return canvas_; }
  SheetToggleChip* unlinkedPill() const { return pill_; }
  const GraphSheetView& view() const { return view_; }
  QString countLine() const;
  QString footerText() const;
  // The empty-state text while the graph has no notes, else "".
  QString emptyText() const;

  // Sets the query as typed and rebuilds (what the filter field does on every edit).
  void setQuery(const QString& query);
  // What a tap on "Show unlinked" does.
  void toggleUnlinked();
  void setHovered(const QString& id);
  // Selects the note's task, centres the timeline on its start unless it is unscheduled, and
  // closes; a note whose task is gone does nothing.
  void reveal(const QString& id);

 signals:
  void closeRequested();

 private:
  void rebuild();

  Container& container_;
  TarpinColors colors_;
  SharedTaskList tasks_;
  UnlinkedChoice choice_ = UnlinkedChoice::notChosen;
  QString query_;
  QString hoveredId_;
  GraphSheetView view_;
  QLabel* count_;
  SheetToggleChip* pill_;
  QLineEdit* filter_;
  SheetIconButton* clear_;
  QStackedWidget* stack_;
  LinkGraphCanvas* canvas_;
  QLabel* empty_;
  PaletteFooter* footer_;
};

}  // namespace nolvex
