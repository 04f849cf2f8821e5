#pragma once
// The handle the page blocks editor publishes while one of its blocks is selected: what the block
// is, where it may move, and the values and actions of its kind. A value or action of another
// kind is none.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "models/page/PageBlockKind.h"
#include "models/page/PageFrame.h"
#include "models/page/PageImage.h"
#include "models/page/QuestionType.h"
#include "state/toolbar/OwnerToken.h"

class QObject;

namespace nolvex {

// A table block of the page that a chart can read.
struct PageTableRef {
  QString id;
  // The trimmed title, or "Untitled table".
  QString name;

  bool operator==(const PageTableRef&) const = default;
};

struct PageBlockToolbarController {
  using Action = std::function<void()>;

  OwnerToken owner;
  PageBlockKind kind = PageBlockKind::text;
  // The block has a sibling before it, and one after it.
  bool canMoveUp = false;
  bool canMoveDown = false;
  bool hidden = false;
  Action moveUp;
  Action moveDown;
  Action toggleHidden;
  // Clears the selection, then deletes the block.
  Action deleteBlock;
  // A copy with its children under fresh ids.
  Action duplicateBlock;
  // Clears the selection, which releases the handle.
  Action deselect;
  // Frame blocks.
  std::optional<PageFrame> frame;
  std::optional<std::function<void(const PageFrame& frame)>> setFrame;
  // A block inside a group: whether it fills the group.
  std::optional<bool> grow;
  std::optional<Action> toggleGrow;
  // Image blocks.
  std::optional<PageImage> image;
  std::optional<std::function<void(const PageImage& image)>> setImage;
  // Table blocks: the totals row, and (with at least one row) the header cells.
  std::optional<bool> totals;
  std::optional<Action> toggleTotals;
  std::optional<QStringList> columns;
  // Sorts the data rows by the column (from 0), keeping the header row first.
  std::optional<std::function<void(int column, bool ascending)>> sortRows;
  // Question blocks.
  std::optional<QuestionType> questionType;
  std::optional<std::function<void(QuestionType type)>> setQuestionType;
  // Chart blocks: every table block of the page in page order, and the chart's source.
  std::optional<std::vector<PageTableRef>> tables;
  std::optional<QString> sourceId;
  std::optional<std::function<void(const QString& tableId)>> setSource;
  // Spacer blocks.
  std::optional<double> space;
  std::optional<std::function<void(double space)>> setSpace;
  Action wrapInGroup;
  // Only when the block just above is a frame block.
  std::optional<Action> moveIntoGroupAbove;

  // A copy whose callbacks do nothing once editor is destroyed.
  PageBlockToolbarController guardedBy(QObject* editor) const;
};

}  // namespace nolvex
