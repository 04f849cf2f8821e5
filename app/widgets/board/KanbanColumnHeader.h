#pragma once
// The head of a kanban column: its title over its subtitle, and a pill with its task count.

#include <QRectF>
#include <QString>

#include "theme/TarpinColors.h"

class QPainter;

namespace nolvex {

struct KanbanColumnHeading {
  QString title;
  QString subtitle;
  int count = 0;
  bool emphasised = false;
};

double kanbanColumnHeaderHeight();
void paintKanbanColumnHeader(QPainter& painter, const QRectF& rect,
                             const KanbanColumnHeading& heading, const TarpinColors& colors);

}  // namespace nolvex
