#pragma once
// "Link to which task?": a search over the other tasks that answers with the one chosen.

#include <QWidget>

#include "data/TaskQueries.h"
#include "state/palette/SearchGeneration.h"

namespace nolvex {

class Container;
class PaletteField;
class PaletteListBody;

class BlockLinkPicker final : public QWidget {
  Q_OBJECT

 public:
  // The task being edited is never offered.
  BlockLinkPicker(Container& container, const QString& editedTaskId, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  PaletteField* field() const { return field_; }
  PaletteListBody* body() const { return body_; }
  const TaskBlocks& results() const { return results_; }
  int highlight() const;

  // Starts a search; only the answer of the latest one replaces the results.
  void search(const QString& text);
  // Enter: picks the highlighted task; nothing while there are no results.
  void pickHighlighted();

 signals:
  void picked(const TaskBlock& task);

 private:
  void takeAnswer(int generation, const Result<TaskBlocks>& candidates);

  Container& container_;
  QString editedTaskId_;
  PaletteField* field_;
  PaletteListBody* body_;
  TaskBlocks results_;
  SearchGeneration generation_;
};

}  // namespace nolvex
