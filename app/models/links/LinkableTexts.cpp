/*
 * Flattens a task into one ordered list of strings in which links are looked for. linkableTextsOf
 * reads the pages and notes from the task row and linkableTexts puts them in order; it and
 * pageBlockTexts walk the blocks with the same recursive helper, which appends to the list passed
 * in. A failed read becomes an empty list, so one unreadable page does not hide the others.
 */
#include "models/links/LinkableTexts.h"

#include "models/task/TaskBlockX.h"

namespace nolvex {

namespace {

void appendFilled(QStringList& texts, const QString& text) {
  if (!text.isEmpty()) texts.append(text);
}

void collectBlockTexts(const QList<PageBlock>& blocks, QStringList& texts) {
  for (const PageBlock& block : blocks) {
    appendFilled(texts, block.title);
    appendFilled(texts, block.body);
    for (const QString& link : block.links) appendFilled(texts, link);
    for (const PageBlockCheck& check : block.checks) appendFilled(texts, check.text);
    for (const QStringList& row : block.cells) {
      for (const QString& cell : row) appendFilled(texts, cell);
    }
    collectBlockTexts(block.children, texts);
  }
}

}  // namespace

QStringList pageBlockTexts(const QList<PageBlock>& blocks) {
  QStringList texts;
  collectBlockTexts(blocks, texts);
  return texts;
}

QStringList linkableTexts(const QString& description, const QList<QList<PageBlock>>& pages,
                          const QStringList& extraPageDescriptions) {
  QStringList texts{description};
  for (const QList<PageBlock>& blocks : pages) collectBlockTexts(blocks, texts);
  for (const QString& text : extraPageDescriptions) appendFilled(texts, text);
  return texts;
}

QStringList linkableTextsOf(const TaskBlock& task) {
  const QList<BlockPage> extraPages = TaskBlockX::additionalPages(task).valueOr(QList<BlockPage>());
  QList<QList<PageBlock>> pages;
  // Page 1 is the main page and extra pages follow from 2, so two extra pages give the numbers 1
  // to 3.
  for (qsizetype page = 1; page <= 1 + extraPages.size(); ++page) {
    pages.append(
        TaskBlockX::pageBlocksFor(task, static_cast<int>(page)).valueOr(QList<PageBlock>()));
  }
  QStringList descriptions;
  for (const BlockPage& page : extraPages) descriptions.append(page.description);
  return linkableTexts(task.description, pages, descriptions);
}

}  // namespace nolvex
