#pragma once
// What a kanban card shows, laid out once for the card's width: the cut title, the first open
// step, the footer texts and the height they take; and the painting of a card from it.

#include <QRectF>
#include <QRgb>
#include <QString>
#include <QStringList>

#include "data/tables/TaskBlocks.h"
#include "models/task/TaskEnums.h"
#include "theme/TarpinColors.h"

class QPainter;

namespace nolvex {

struct KanbanCard {
  QString id;
  QRgb color = 0;
  // At most two lines; "Untitled" for a blank title.
  QStringList titleLines;
  bool completed = false;
  TaskPriority priority = TaskPriority::none;
  // "→ " and the first step not done, cut to one line; empty when every step is done.
  QString nextStep;
  // The time range, or "no time yet".
  QString when;
  // "2/3": done and all steps; empty without a checklist.
  QString steps;
  // The card's own height, without the gap below it.
  double height = 0;

  static KanbanCard from(const TaskBlock& task);
};

struct KanbanCardLook {
  bool selected = false;
  bool hovered = false;
};

void paintKanbanCard(QPainter& painter, const QRectF& rect, const KanbanCard& card,
                     const TarpinColors& colors, KanbanCardLook look);

}  // namespace nolvex
