#pragma once
// The command palette: one search field over the 28 fixed commands (ranked by their labels) and
// the planner's records (tasks first, then files, pins, daily notes and board notes).

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

#include "data/TaskQueries.h"
#include "models/links/SearchHit.h"
#include "state/palette/SearchGeneration.h"
#include "theme/TarpinColors.h"
#include "widgets/palette/PaletteCommands.h"
#include "widgets/palette/PaletteRow.h"

namespace nolvex {

class Container;
class PaletteField;
class PaletteFooter;
class PaletteListBody;

class CommandPalette final : public QWidget {
  Q_OBJECT

 public:
  explicit CommandPalette(Container& container, QWidget* parent = nullptr);

  PaletteField* field() const { return field_; }
  PaletteListBody* body() const { return body_; }
  PaletteFooter* footer() const { return footer_; }
  QSize sizeHint() const override;

  QStringList visibleLabels() const;
  int highlight() const;
  int generation() const { return generation_.current(); }

  // Every edit of the field: ranks the commands at once and starts the searches.
  void queryChanged(const QString& text);
  // Enter: the highlighted entry's action; nothing with an empty list.
  void runHighlighted();

 private:
  struct Entry {
    PaletteRow row;
    std::function<void()> action;
  };

  std::vector<Entry> visibleEntries();
  void rebuild();
  void takeAnswers(int generation, const Result<TaskBlocks>& tasks,
                   const Result<std::vector<SearchHit>>& hits);
  Entry taskEntry(const TaskBlock& task);
  Entry hitEntry(const SearchHit& hit);

  // The command's step, defined with the table of areas in CommandPaletteActions.cpp.
  void runCommand(PaletteCommand command);
  void createAndSelect(const std::function<Result<TaskBlock>()>& create, const QString& what);
  void openHit(const SearchHit& hit);
  void revealBlock(const TaskBlock& task);
  bool isOpen() const;
  void close();
  // Closes at once and runs the step after the next frame, over the same window.
  void closeThen(std::function<void(QWidget* window)> step);

  Container& container_;
  TarpinColors colors_;
  PaletteField* field_;
  PaletteListBody* body_;
  PaletteFooter* footer_;
  QString query_;
  TaskBlocks taskHits_;
  std::vector<SearchHit> otherHits_;
  SearchGeneration generation_;
  std::vector<Entry> shown_;
};

}  // namespace nolvex
