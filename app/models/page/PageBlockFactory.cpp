#include "models/page/PageBlockFactory.h"

#include <QHash>

#include "core/Ids.h"

namespace nolvex {

namespace {

PageBlock make(const BlockIdGenerator& newBlockId, PageBlockKind kind) {
  return PageBlock{.id = newBlockId(), .kind = kind};
}

PageBlock titled(const BlockIdGenerator& newBlockId, PageBlockKind kind, const QString& title) {
  return make(newBlockId, kind).copyWith({.title = title});
}

PageBlock withLines(const BlockIdGenerator& newBlockId, PageBlockKind kind, int lines) {
  return make(newBlockId, kind).copyWith({.links = QStringList(lines, QString())});
}

PageBlock blankChecklist(const BlockIdGenerator& newBlockId) {
  const QList<PageBlockCheck> oneEmptyLine{PageBlockCheck{}};
  return make(newBlockId, PageBlockKind::checklist).copyWith({.checks = oneEmptyLine});
}

PageBlock table(const BlockIdGenerator& newBlockId, const QStringList& header) {
  return make(newBlockId, PageBlockKind::table)
      .copyWith({.cells = PageTable{header, QStringList(header.size(), QString())}});
}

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

void mapIds(const PageBlock& block, const BlockIdGenerator& newBlockId,
            QHash<QString, QString>& newIds) {
  newIds.insert(block.id, newBlockId());
  for (const PageBlock& child : block.children) mapIds(child, newBlockId, newIds);
}

PageBlock rebuild(const PageBlock& block, const QHash<QString, QString>& newIds) {
  QList<PageBlock> children;
  children.reserve(block.children.size());
  for (const PageBlock& child : block.children) children.append(rebuild(child, newIds));
  return block.copyWith({.id = newIds.value(block.id),
                         .children = children,
                         .sourceId = newIds.value(block.sourceId, block.sourceId)});
}

}  // namespace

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
  if (PageBlockKindX::isChart(kind)) {
    return make(uuid, kind).copyWith({.bars = QList<PageBlockBar>{{}}});
  }
  switch (kind) {
    case PageBlockKind::links:
    case PageBlockKind::bullets:
    case PageBlockKind::numbered:
      return withLines(uuid, kind, 1);
    case PageBlockKind::checklist:
      return blankChecklist(uuid);
    case PageBlockKind::heading:
    case PageBlockKind::subtitle:
    case PageBlockKind::text:
    case PageBlockKind::code:
    case PageBlockKind::table:
    case PageBlockKind::chart:
    case PageBlockKind::callout:
    case PageBlockKind::quote:
    case PageBlockKind::divider:
    case PageBlockKind::question:
    case PageBlockKind::spacer:
    case PageBlockKind::image:
    case PageBlockKind::chartLine:
    case PageBlockKind::chartPie:
    case PageBlockKind::progress:
    case PageBlockKind::signature:
    case PageBlockKind::signatureDrawn:
    case PageBlockKind::tableOfContents:
    case PageBlockKind::pageTitle:
    case PageBlockKind::pageNotes:
    case PageBlockKind::pageChecklist:
    case PageBlockKind::pageCanvas:
    case PageBlockKind::pageBoard:
    case PageBlockKind::pageVoice:
    case PageBlockKind::pageAttachments:
    case PageBlockKind::frame:
    case PageBlockKind::toggle:
    case PageBlockKind::button:
    case PageBlockKind::gallery:
    case PageBlockKind::file:
    case PageBlockKind::voiceClip:
    case PageBlockKind::synced:
    case PageBlockKind::equation:
    case PageBlockKind::embed:
    case PageBlockKind::profile:
    case PageBlockKind::stats:
    case PageBlockKind::countdown:
      break;
  }
  return make(uuid, kind);
}

const QList<PageTemplate>& pageTemplates() {
  static const QList<PageTemplate> templates = buildTemplates();
  return templates;
}

PageBlock duplicateBlockTree(const PageBlock& block, const BlockIdGenerator& newBlockId) {
  QHash<QString, QString> newIds;
  mapIds(block, newBlockId, newIds);
  return rebuild(block, newIds);
}

}  // namespace nolvex
