// The check of the task document's texts for characters that its fonts cannot draw.
#include <QSet>

#include "data/tables/TaskBlocks.h"
#include "models/export/PdfExport.h"
#include "models/page/PageCharts.h"
#include "models/task/TaskBlockX.h"

namespace nolvex {

// Gathers the task's texts in reading order, title and tags first, then page by page, and merges
// what undrawableCharacters finds in each. Parts that cannot be read are skipped, so the result
// covers the readable texts.
QStringList PdfExport::undrawableInTask(const TaskBlock& task) {
  QStringList found;
  QSet<QString> seen;
  const auto check = [&](const QString& text) {
    for (const QString& character : undrawableCharacters(text)) {
      if (!seen.contains(character)) {
        seen.insert(character);
        found.append(character);
      }
    }
  };
  check(title(task));
  for (const QString& tag : TaskBlockX::tags(task)) check(tag);
  const Result<QList<BlockPage>> extraPages = TaskBlockX::additionalPages(task);
  const int pageCount = TaskBlockX::pageCount(task);
  for (int page = 1; page <= pageCount; ++page) {
    // Further pages are numbered from 2 but stored from index 0, so page 3 is entry 1. The pointer
    // stays null when the read failed or the count goes past the stored list.
    const BlockPage* extra = page >= 2 && extraPages && page - 2 < extraPages->size()
                                 ? &(*extraPages)[page - 2]
                                 : nullptr;
    if (page <= 1) {
      check(task.description);
      for (const ChecklistItem& item : TaskBlockX::checklist(task)) check(item.text);
    } else if (extra) {
      check(extra->description);
      if (const Result<QList<ChecklistItem>> checklist = extra->checklist()) {
        for (const ChecklistItem& item : *checklist) check(item.text);
      }
    }
    const Result<QList<PageBlock>> blocks = TaskBlockX::pageBlocksFor(task, page);
    // Only this page's blocks are passed over; its description and checklist were checked above,
    // and the loop goes on with the next page.
    if (!blocks) continue;
    // Sources are resolved before the walk, so the bar labels checked below are those of the
    // resolved charts.
    for (const PageBlock& top : resolveChartSources(*blocks)) {
      for (const PageBlock& block : top.descendants()) {
        check(block.title);
        check(block.body);
        for (const QString& link : block.links) check(link);
        for (const PageBlockCheck& item : block.checks) check(item.text);
        for (const QStringList& row : block.cells) {
          for (const QString& cell : row) check(cell);
        }
        for (const PageBlockBar& bar : block.bars) check(bar.label);
      }
    }
  }
  return found;
}

}  // namespace nolvex
