#pragma once
// The choice of up to four finished tasks to feature on a recap card: which are picked, in the
// order they were picked, and the list order that puts the picked ones first.

#include <QStringList>
#include <vector>

#include "data/tables/TaskBlocks.h"

namespace nolvex {

class HighlightPick {
 public:
  static constexpr int kMostPicked = 4;

  // The choices and the ids picked at first (unknown ids are dropped, at most four are kept).
  HighlightPick(std::vector<TaskBlock> choices, const QStringList& initial);

  const QStringList& picked() const { return picked_; }
  bool isPicked(const QString& id) const { return picked_.contains(id); }
  // A picked task can always be let go; another only while fewer than four are picked.
  bool canToggle(const QString& id) const;
  // Lets a picked task go or picks another; false when the tap is ignored.
  bool toggle(const QString& id);
  // The choices by logged time, most first: the picked ones, then the others.
  std::vector<const TaskBlock*> order() const;

 private:
  std::vector<TaskBlock> choices_;
  QStringList picked_;
};

}  // namespace nolvex
