/*
 * Builds new page blocks: the default page layout, blank blocks by kind, the page templates and
 * deep copies of existing blocks. Small helpers each create one block with a fresh id and then
 * fill it through copyWith. Except for blankPageBlock, which uses newId itself, the id generator
 * comes from the caller and is called once for each block made. Duplicating takes two passes,
 * first choosing all new ids and then rebuilding the tree with them.
 */
#include "models/page/PageBlockFactory.h"

#include <QHash>

#include "core/Ids.h"
#include "models/page/PageBlockDescriptor.h"

namespace nolvex {

namespace {

PageBlock make(const BlockIdGenerator& newBlockId, PageBlockKind kind) {
  return PageBlock{.id = newBlockId(), .kind = kind};
}

PageBlock titled(const BlockIdGenerator& newBlockId, PageBlockKind kind, const QString& title) {
  return make(newBlockId, kind).copyWith({.title = title});
}

PageBlock withLines(const BlockIdGenerator& newBlockId, PageBlockKind kind, int lines) {
  // Makes that many empty strings, so the block opens with blank lines; 3 gives three empty
  // entries.
  return make(newBlockId, kind).copyWith({.links = QStringList(lines, QString())});
}

PageBlock withOneCheck(const BlockIdGenerator& newBlockId, PageBlockKind kind) {
  // The element is spelled out because a bare {} for checks would leave the change unset and the
  // block without a line.
  const QList<PageBlockCheck> oneEmptyLine{PageBlockCheck{}};
  return make(newBlockId, kind).copyWith({.checks = oneEmptyLine});
}

PageBlock blankChecklist(const BlockIdGenerator& newBlockId) {
  return withOneCheck(newBlockId, PageBlockKind::checklist);
}

PageBlock table(const BlockIdGenerator& newBlockId, const QStringList& header) {
  // The blank row takes its width from the header, so the table starts rectangular: the seven
  // weekday names give 2 rows of 7 cells.
  return make(newBlockId, PageBlockKind::table)
      .copyWith({.cells = PageTable{header, QStringList(header.size(), QString())}});
}

// Each template stores a function, not finished blocks, so ids are made only when the template is
// applied and every use gets blocks of its own.
QList<PageTemplate> buildTemplates() {
  return {
      {QStringLiteral("Weekly planner"),
       QStringLiteral("A day-by-day grid, this week's goals, and a follow-up list"),
       [](const BlockIdGenerator& next) {
         PageBlock heading = titled(next, PageBlockKind::heading, QStringLiteral("This week"));
         PageBlock bullets = withLines(next, PageBlockKind::bullets, 3);
         PageBlock grid = table(next, {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"});
         return QList<PageBlock>{heading, bullets, grid, blankChecklist(next)};
       }},
      {QStringLiteral("Project brief"),
       QStringLiteral("Overview, objectives, an owner/status table, and action items"),
       [](const BlockIdGenerator& next) {
         PageBlock heading = titled(next, PageBlockKind::heading, QStringLiteral("Overview"));
         PageBlock bullets = withLines(next, PageBlockKind::bullets, 1);
         PageBlock grid = table(next, {"Item", "Owner", "Status"});
         return QList<PageBlock>{heading, bullets, grid, blankChecklist(next)};
       }},
      {QStringLiteral("Meeting notes"), QStringLiteral("Agenda, decisions, and action items"),
       [](const BlockIdGenerator& next) {
         PageBlock agenda = titled(next, PageBlockKind::heading, QStringLiteral("Agenda"));
         PageBlock bullets = withLines(next, PageBlockKind::bullets, 1);
         PageBlock decisions = titled(next, PageBlockKind::heading, QStringLiteral("Decisions"));
         PageBlock text = make(next, PageBlockKind::text);
         return QList<PageBlock>{agenda, bullets, decisions, text, blankChecklist(next)};
       }},
  };
}

// Records a new id for the block and for everything nested in it, parents before children. The ids
// in the tree must be distinct: the hash keeps one entry per key, so two blocks with the same id
// would end up sharing a new one.
void mapIds(const PageBlock& block, const BlockIdGenerator& newBlockId,
            QHash<QString, QString>& newIds) {
  newIds.insert(block.id, newBlockId());
  for (const PageBlock& child : block.children) mapIds(child, newBlockId, newIds);
}

// Expects newIds to cover the whole subtree, since an id missing from it would come back as an
// empty string. Children are rebuilt first, then put into the copy of their parent.
PageBlock rebuild(const PageBlock& block, const QHash<QString, QString>& newIds) {
  QList<PageBlock> children;
  children.reserve(block.children.size());
  for (const PageBlock& child : block.children) children.append(rebuild(child, newIds));
  return block.copyWith({.id = newIds.value(block.id),
                         .children = children,
                         .sourceId = newIds.value(block.sourceId, block.sourceId)});
}

}  // namespace

// Takes six ids but returns four top-level blocks, because the notes and checklist parts sit
// inside the frame.
QList<PageBlock> defaultPageBlocks(const BlockIdGenerator& newBlockId) {
  PageBlock title = make(newBlockId, PageBlockKind::pageTitle);
  PageBlock frame = make(newBlockId, PageBlockKind::frame);
  PageBlock notes = make(newBlockId, PageBlockKind::pageNotes);
  PageBlock checklist = make(newBlockId, PageBlockKind::pageChecklist);
  PageBlock canvas = make(newBlockId, PageBlockKind::pageCanvas);
  PageBlock board = make(newBlockId, PageBlockKind::pageBoard);
  return {title, frame.copyWith({.children = QList<PageBlock>{notes, checklist}}), canvas, board};
}

PageBlock blankPageBlock(PageBlockKind kind) {
  const BlockIdGenerator uuid = [] { return newId(); };
  switch (PageBlockDescriptors::of(kind).blank) {
    case BlankContent::oneBar:
      // The inner braces are the one bar, with an empty label and value 0; a single pair would
      // make an empty list.
      return make(uuid, kind).copyWith({.bars = QList<PageBlockBar>{{}}});
    case BlankContent::oneLine:
      return withLines(uuid, kind, 1);
    case BlankContent::oneCheck:
      return withOneCheck(uuid, kind);
    case BlankContent::nothing:
      break;
  }
  return make(uuid, kind);
}

const QList<PageTemplate>& pageTemplates() {
  // Built on the first call and kept for the rest of the run, so the returned reference stays
  // valid; C++ makes this initialization happen once even with several threads.
  static const QList<PageTemplate> templates = buildTemplates();
  return templates;
}

PageBlock duplicateBlockTree(const PageBlock& block, const BlockIdGenerator& newBlockId) {
  QHash<QString, QString> newIds;
  // Must finish before rebuild starts, because a block may name a source that comes later in the
  // tree, whose new id has to be known by then.
  mapIds(block, newBlockId, newIds);
  return rebuild(block, newIds);
}

}  // namespace nolvex
